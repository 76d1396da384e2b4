// Universal pieces caught by an effect: each picks a colour that no other
// universal piece of its wave picked, and its beams clear that colour.
#include <vector>

#include "board/CellAccess.h"
#include "board/Cues.h"

using namespace cells;

// Each record of universalSet picks a random colour still on the board, sends a beam to every
// candidate of that colour, and gathers the special pieces hit so that they fire after the wave.
// Candidates are grouped by colour once, before any pick, so all picks of one call work from the
// same board.
void GameScene::dealUniversial() {
    if (universalSet.empty()) return;

    // Candidates by colour; only fruit colours can be picked.
    std::vector<std::vector<ARRANGE_FOR>> byColour(std::max(colourCount, typeBase));
    for (int r = 0; r < maxRow; ++r)
        for (int c = 0; c < maxCol; ++c) {
            if (clearSet.count({r, c, nullptr})) continue;
            SpriteEx* p = pieceAt(this, r, c);
            SpriteEx* cand = nullptr;
            if (p && p->isVisible() && !p->getvisit() && !p->gethaveBomb() && !isJuice(p))
                cand = p;
            else if (!p)
                cand = nettedAt(this, r, c);
            if (!cand || cand->getType() < 0) continue;
            byColour[std::size_t(typeColour(cand->getType()))].push_back({r, c, cand});
        }
    std::vector<COLOR_USED> colours;
    for (std::size_t k = 0; k < byColour.size(); ++k)
        if (!byColour[k].empty()) colours.push_back({int(k), false});

    std::set<ARRANGE_FOR> fire;
    bool anyFired = false;
    for (const ARRANGE_FOR& rec : universalSet) {
        std::vector<COLOR_USED*> open;
        for (COLOR_USED& cu : colours)
            if (!cu.used) open.push_back(&cu);
        // With more universal pieces than colours, say four pieces and three colours, the fourth
        // gets no colour and sends no beam.
        if (open.empty()) break;
        COLOR_USED* pick = open[std::size_t(eng::lrand48() % long(open.size()))];
        pick->used = true;
        SpriteEx* u = rec.piece;
        if (u) u->setUniversialWhich(pick->color);
        anyFired = true;
        for (const ARRANGE_FOR& t : byColour[std::size_t(pick->color)]) {
            SpriteEx* q = t.piece;
            // Setting visit here puts the piece in fire once and keeps a board piece out of the
            // candidates of the nested call below.
            if ((isSpecialKind(q) || isUniversal(q)) && !q->getvisit()) {
                q->setvisit(true);
                fire.insert(t);
            }
            specailAllAndOther(cellPoint(this, rec.row, rec.col), cellPoint(this, t.row, t.col));
        }
    }
    if (anyFired) {
        universalDelay = flyTime;
        cues::play(cues::kUniversal);
    }
    // Emptied before the recursion, so the nested call handles only records added since, and
    // returns at once when there are none.
    universalSet.clear();
    if (!fire.empty()) {
        speRecursion(std::move(fire));
        dealUniversial();
    }
}
