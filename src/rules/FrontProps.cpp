// Start of play after the start banner, and the pre-level props (bomb, line
// piece, universal piece) flying onto distinct random pieces.
#include <vector>

#include "board/BoardHelpers.h"
#include "board/CellAccess.h"
#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "board/Tags.h"
#include "platform/VisibleRect.h"

namespace {

void startTimers(GameScene* s) {
    if (!s->stepOrTime) s->schedule(&GameScene::timeCutDown, 1.0f);
    s->schedule(&GameScene::openTip, 5.0f);
}

// Play proper begins: the first tutorial step, or the hint and seconds timers.
void beginPlay(GameScene* s) {
    if (s->leadActive || s->leadStepActive) {
        s->addLead_fist();
    } else {
        startTimers(s);
    }
}

bool anyFrontProp(const GameScene* s) {
    return s->frontPropChosen[0] || s->frontPropChosen[1] || s->frontPropChosen[2];
}

}  // namespace

// Touches and the board open before the props are dealt with; when a prop was chosen, play begins
// only through purchaseFrontSelectProp() or the last landing.
void GameScene::gotoStart(eng::Node* banner) {
    if (banner) banner->removeFromParent();
    gameStarted = true;
    boardBusy = false;
    touchLocked = false;
    if (anyFrontProp(this)) {
        purchaseFrontSelectProp();
    } else {
        beginPlay(this);
    }
}

void GameScene::purchaseFrontSelectProp() {
    if (!anyFrontProp(this)) return;
    // Stays true until the last flyer lands in purchaseFrontNode(), or is reset below when nothing
    // flies.
    frontPropAnimating = true;

    // Fruits only: the universal piece has no colour to give a bomb or a line.
    std::vector<SpriteEx*> candidates;
    // Without a board batch the loop yields no candidates, and the function still reaches
    // beginPlay() at its end.
    for (int r = 0; r < maxRow && boardBatch; ++r) {
        for (int c = 0; c < maxCol; ++c) {
            auto* p = cells::nodeAt(this, cells::cellTag(this, r, c));
            if (!p || !p->isVisible() || p->getType() < 0 || p->getisLife() != kNoCountdown) continue;
            candidates.push_back(p);
        }
    }
    const int wanted = int(frontPropChosen[0]) + int(frontPropChosen[1]) + int(frontPropChosen[2]);
    std::vector<int> picked;
    // Taking every candidate here also keeps the random draw below finite: it runs only with more
    // candidates than props, so an untaken index remains.
    if (int(candidates.size()) <= wanted) {
        for (int i = 0; i < int(candidates.size()); ++i) picked.push_back(i);
    } else {
        std::vector<bool> taken(candidates.size(), false);
        while (int(picked.size()) < wanted) {
            const int i = int(eng::lrand48() % long(candidates.size()));
            if (taken[i]) continue;
            taken[i] = true;
            picked.push_back(i);
        }
    }

    const eng::Size vs = VisibleRect::getVisibleRect().size;
    int started = 0;
    // Each pass uses up the first flag still set, so every prop gets its own piece: with flags 0
    // and 2 set, the first pick becomes the bomb and the second the universal piece.
    for (int i : picked) {
        SpriteEx* p = candidates[i];
        const int colour = typeColour(p->getType());
        std::string picture;
        int type = p->getType();
        eng::Vec2 start;
        if (frontPropChosen[0]) {
            frontPropChosen[0] = false;
            accordingTypeToMoreType(colour, 0, type, picture);
            // The starts lie half a cell above the visible area and one cell apart, so three
            // flyers come down side by side.
            start = eng::Vec2(vs.width * 0.5f, vs.height + kCellSize / 2);
        } else if (frontPropChosen[1]) {
            frontPropChosen[1] = false;
            // Variant 1 or 2 is drawn at random for the line piece; 0 above is the bomb.
            accordingTypeToMoreType(colour, 1 + int(eng::lrand48() % 2), type, picture);
            start = eng::Vec2(vs.width * 0.5f - kCellSize, vs.height + kCellSize / 2);
        } else if (frontPropChosen[2]) {
            frontPropChosen[2] = false;
            picture = "universalFruit.png";
            type = kTypeUniversal;
            start = eng::Vec2(vs.width * 0.5f + kCellSize, vs.height + kCellSize / 2);
        }
        if (picture.empty()) continue;
        purchaseFrontPropAnimation(p->getTag(), picture, type, start);
        ++started;
    }
    // started counts calls, and a call can return without adding a flyer, so the tag is checked as
    // well.
    if (started == 0 || !decorBatch() || !decorBatch()->getChildByTag(tags::kFrontFlyer)) {
        // Nothing flies (no piece to take a prop): play must not wait for ever.
        frontPropAnimating = false;
        beginPlay(this);
    }
}

void GameScene::purchaseFrontPropAnimation(int tag, const std::string& picture, int type, eng::Vec2 start) {
    if (maxCol <= 0) return;
    eng::SpriteBatchNode* batch = decorBatch();
    // Undoes the tag sum row * maxCol + col: with nine columns, tag 31 gives row 3, column 4. The
    // guard above keeps the division off zero.
    const int row = tag / maxCol, col = tag % maxCol;
    SpriteEx* flyer = batch ? SpriteEx::createSpriteEx(picture, row, col, type, 0) : nullptr;
    if (!flyer) return;
    const eng::Size vs = VisibleRect::getVisibleRect().size;
    flyer->setPosition(start);
    // All flyers share one tag, which is how purchaseFrontNode() tells whether others are still
    // up.
    batch->addChild(flyer, 4, tags::kFrontFlyer);
    flyer->runAction(eng::Sequence::create(
        eng::MoveTo::create(0.5f, eng::Vec2(start.x, vs.height * 0.5f)), eng::DelayTime::create(0.5f),
        eng::MoveTo::create(0.5f, cellReferencePoint(row, col)),
        eng::CallFuncN::create([this](eng::Node* n) { purchaseFrontNode(n); })));
}

// The flyer carries the prop: its type and frame name go to the piece on its cell, which keeps its
// old look until the landing.
void GameScene::purchaseFrontNode(eng::Node* flyer) {
    auto* f = asPiece(flyer);
    if (f && boardBatch && f->getSpriteFrame()) {
        const std::string picture = f->getSpriteFrame()->getName();
        auto* piece = cells::nodeAt(this, f->getCol() + f->getRow() * maxCol);
        if (piece) {
            piece->setSpriteFrameEx(picture, f->getType());
            piece->setSpeAnimation(picture);
        }
    }
    // Must come before the tag lookup, or the last flyer would find itself and play would never
    // begin.
    if (flyer) flyer->removeFromParent();
    // The props land in one frame; play begins once, with the last of them.
    eng::SpriteBatchNode* batch = decorBatch();
    if (batch && batch->getChildByTag(tags::kFrontFlyer)) return;
    frontPropAnimating = false;
    beginPlay(this);
}
