// Board tutorials (levels 1 to 5): the fixed starting board, the steps that
// let only the taught swap through, and the end of a tutorial, which every
// tutorial shares: the veil goes, the profile flag turns "false", hints start.
//
// Hazard: delLeadForSef runs after every move that leaves the level going
// (and after the magic wand); it advances the tutorial only from a step that
// is showing, so a reshuffle's end or a later move never ends one early.
#include <cstdlib>

#include "board/CellAccess.h"
#include "board/TutorialPlan.h"
#include "platform/Log.h"
#include "profile/OverallSituation.h"
#include "rules/RulesState.h"
#include "rules/TutorialVeil.h"

namespace {

void showStep(GameScene* g, const lead::BoardStep& step) {
    std::vector<eng::Vec2> holes;
    for (const lead::Cell& c : step.highlight) holes.push_back(lead::cellCentre(g, c));
    lead::showVeil(g, holes, "Lattice.png", step.text);
    const eng::Vec2 from = lead::cellCentre(g, step.from), to = lead::cellCentre(g, step.to);
    lead::showHand(g, from, to - from);
}

// The profile remembers the tutorial as followed; the file is written when
// the level scene goes.
void markFollowed(int level) {
    TiXmlElement* root = OverallSituation::getInstance()->getXML();
    const std::string name = "LEAD" + std::to_string(level);
    TiXmlElement* flag = root ? root->FirstChildElement(name.c_str()) : nullptr;
    if (!flag) {
        eng::log("tutorial: profile has no %s; the tutorial will show again", name.c_str());
        return;
    }
    if (TiXmlNode* text = flag->FirstChild()) {
        text->SetValue("false");
    } else {
        flag->LinkEndChild(new TiXmlText("false"));
    }
}

SpriteEx* movable(const GameScene* g, lead::Cell c) {
    SpriteEx* p = cells::pieceAt(g, c.row, c.col);
    return p && p->isVisible() ? p : nullptr;
}

// Colour a cell offers to a line (a netted fruit counts), or kNoColour.
int lineColour(const GameScene* g, int r, int c) {
    if (SpriteEx* p = cells::pieceAt(g, r, c))
        return p->isVisible() && p->getType() >= 0 ? typeColour(p->getType()) : kNoColour;
    SpriteEx* net = cells::nettedAt(g, r, c);
    return net && net->getType() >= 0 ? typeColour(net->getType()) : kNoColour;
}

// Would the swap stand on the board as it is? A step whose swap would be
// played back would hold the player for ever.
bool swapStands(const GameScene* g, lead::Cell a, lead::Cell b) {
    SpriteEx* pa = movable(g, a);
    SpriteEx* pb = movable(g, b);
    if (!pa || !pb || std::abs(a.row - b.row) + std::abs(a.col - b.col) != 1) return false;
    if (isUniversal(pa) || isUniversal(pb)) return true;
    if (isSpecialKind(pa) && isSpecialKind(pb)) return true;
    auto colourAfter = [&](int r, int c) {
        if (r == a.row && c == a.col) return lineColour(g, b.row, b.col);
        if (r == b.row && c == b.col) return lineColour(g, a.row, a.col);
        return lineColour(g, r, c);
    };
    for (const lead::Cell& at : {a, b}) {
        const int colour = colourAfter(at.row, at.col);
        if (colour < 0) continue;
        for (int dir = 0; dir < 2; ++dir) {
            const int dr = dir, dc = 1 - dir;
            int run = 1;
            for (int k = 1; colourAfter(at.row + dr * k, at.col + dc * k) == colour; ++k) ++run;
            for (int k = 1; colourAfter(at.row - dr * k, at.col - dc * k) == colour; ++k) ++run;
            if (run >= 3) return true;
        }
    }
    return false;
}

void endTutorial(GameScene* g) {
    g->leadActive = false;
    g->leadStepActive = false;
    lead::removeVeil(g);
    markFollowed(g->levelNumber);
    // The seconds wait for the tutorial as the hints do.
    if (!g->stepOrTime) g->schedule(&GameScene::timeCutDown, 1.0f);
    g->schedule(&GameScene::openTip, 5.0f);
}

}  // namespace

void GameScene::addLead_fist() {
    if (!leadActive && !leadStepActive) return;
    if (lead::boardLesson(levelNumber)) {
        addLeadForSef();
    } else if (lead::propLesson(levelNumber)) {
        addLead10152025();
    }
}

void GameScene::addLeadForSef_init() {
    const lead::BoardLesson* lesson = leadActive ? lead::boardLesson(levelNumber) : nullptr;
    if (!lesson) return;
    for (const lead::FixedPiece& p : lesson->pieces) {
        const rowAndCol rc{p.cell.row, p.cell.col};
        if (!isPlayableCell(rc.row, rc.col) || obstacleCells.count(rc) || netCells.count(rc) ||
            iceOnlyCells.count(rc) || countdownCells.count(rc) || leadCells.count(rc)) {
            eng::log("tutorial: level %d has no plain cell at (%d, %d); its fixed piece is left out",
                     levelNumber, rc.row, rc.col);
            continue;
        }
        if (addPieceAt(rc.row, rc.col, p.colour)) leadCells.insert(rc);
    }
}

void GameScene::addLeadForSef() {
    const lead::BoardLesson* lesson = lead::boardLesson(levelNumber);
    if (!lesson) return;
    rulesState().leadStepShown = 0;
    showStep(this, lesson->first);
    if (!lesson->hasSecond) {
        leadActive = false;
        leadStepActive = true;
    }
}

void GameScene::delLeadForSef() {
    if (!gameStarted) return;  // a reshuffle before play: no step shows yet
    if (leadActive) {
        const lead::BoardLesson* lesson = lead::boardLesson(levelNumber);
        if (!lesson) return;  // a prop tutorial moves on with its prop, not with a move
        leadActive = false;
        leadStepActive = true;
        if (lesson->hasSecond && swapStands(this, lesson->second.from, lesson->second.to)) {
            rulesState().leadStepShown = 1;
            showStep(this, lesson->second);
            return;
        }
        eng::log("tutorial: level %d's second swap would not stand here; the tutorial ends", levelNumber);
        endTutorial(this);
        return;
    }
    if (leadStepActive) endTutorial(this);
}

void GameScene::shadowLeadForSef() {
    if (eng::Node* layer = lead::veilLayer(this)) layer->setVisible(false);
}

bool GameScene::addLeadIn(int row, int col) {
    if (!leadActive && !leadStepActive) return true;
    const lead::BoardLesson* lesson = lead::boardLesson(levelNumber);
    if (!lesson) return false;  // a prop tutorial: the board waits for the prop
    const lead::BoardStep& step = rulesState().leadStepShown == 1 ? lesson->second : lesson->first;
    return (row == step.from.row && col == step.from.col) || (row == step.to.row && col == step.to.col);
}
