// What clearing is worth, the floating score pictures, the special-effect
// marks and the praise for a big move.
#include <vector>

#include "board/CellAccess.h"
#include "board/Cues.h"
#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "board/Tags.h"
#include "platform/Assert.h"
#include "platform/VisibleRect.h"

// The total takes each award, while stepScore takes just those whose reason counts toward the
// move; dealScoreStepEvery sets it back to 0.
void GameScene::addScore(int awarded, ScoreReason reason) {
    PT_ASSERT(awarded >= 0, "the score only grows");
    score += awarded;
    if (countsTowardMove(reason)) stepScore += awarded;
}

// The piece is looked at first and the obstacle, kept under the same cell tag plus an offset, only
// when there is no piece. A cell holding neither is still worth a match.
int GameScene::getBackScore(int row, int col, bool fromClearing) {
    PT_ASSERT(boardBatch && maxCol > 0, "a cell's worth asked for with no board");
    if (!boardBatch || maxCol <= 0) return points::kMatch;
    const int tag = cells::cellTag(this, row, col);
    if (auto* piece = cells::nodeAt(this, tag)) {
        if (piece->getSpecial()) {
            // The universal piece is told by its whole type, before the type is split into a kind.
            if (piece->getType() == kTypeUniversal) return points::kUniversal;
            const int kind = typeKind(piece->getType());
            if (kind == kKindBomb) return points::kBomb;
            if (isLineKind(kind)) return points::kLinePiece;
            return points::kMatch;
        }
        // fromClearing matters for plain pieces alone; special pieces and obstacles are worth the
        // same either way.
        return fromClearing ? points::kPieceCleared : points::kMatch;
    }
    auto* obstacle = cells::nodeAt(this, tag + kObstacleTagOffset);
    if (obstacle && obstacle->getBothBarrAndCustom()) return points::kObstacle;
    return points::kMatch;
}

void GameScene::scoreAction(int value, eng::Vec2 position) {
    if (!boardBatch) return;
    // The values that have pictures. Any other value shows nothing, and the score is not touched
    // here in either case.
    static const int kDrawn[] = {points::kPieceCleared, points::kMatch, points::kObstacle,
                                 points::kLinePiece,    points::kBomb,  points::kUniversal};
    bool drawn = false;
    for (int v : kDrawn) drawn = drawn || v == value;
    if (!drawn) return;
    // The remainder is 0 to 2, so n is 1 to 3 and picks one of three pictures for the same value.
    const int n = 1 + int(eng::lrand48() % 3);
    const std::string name = "score_" + std::to_string(value) + "_" + std::to_string(n) + ".png";
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(name);
    if (!s) return;
    s->setPosition(position);
    boardBatch->addChild(s, 7);
    // The picture grows to 1.5 times its size, shrinks back, then rises 10 while fading: 0.9 s in
    // all, after which it removes itself.
    eng::ScaleBy* grow = eng::ScaleBy::create(0.3f, 1.5f);
    s->runAction(eng::Sequence::create(
        grow, grow->reverse(),
        eng::Spawn::create(eng::MoveBy::create(0.3f, eng::Vec2(0, 10)), eng::FadeOut::create(0.3f)),
        eng::RemoveSelf::create()));
}

// Marks what stands on the cell as specially removed: the piece, or the obstacle if there is no
// piece. Only a special piece also gets a floating score.
void GameScene::setScoreShow(int tag) {
    if (!boardBatch || tag < 0 || maxCol <= 0) return;
    auto* piece = cells::nodeAt(this, tag);
    if (!piece) {
        if (auto* obstacle = cells::nodeAt(this, tag + kObstacleTagOffset)) {
            obstacle->setspecialRemove(true);
        }
        return;
    }
    piece->setspecialRemove(true);
    if (piece->getSpecial()) {
        // Undoes the row by row numbering of cell tags: with maxCol 9, tag 23 is row 2, column 5.
        const int row = tag / maxCol, col = tag % maxCol;
        scoreAction(points::kPieceCleared, cells::cellCentre(this, row, col));
    }
}

namespace {

constexpr int kPraiseTag = -700;  // the praise picture now showing, in the decor batch (no cell tag)

}  // namespace

// stepPoints is a copy, so a caller may pass stepScore itself although it is cleared at once. It
// is cleared even when the move earns no praise.
void GameScene::dealScoreStepEvery(int stepPoints) {
    stepScore = 0;
    const char* picture = nullptr;
    const char* cue = nullptr;
    // Tested from the best praise down, so a move that reaches several limits gets a single
    // picture and cue.
    if (stepPoints >= points::kPraiseBest) {
        picture = "buqi.png";
        cue = cues::kLbuqi;
    } else if (stepPoints >= points::kPraiseGreat) {
        picture = "zhenpang.png";
        cue = cues::kZbang;
    } else if (stepPoints >= points::kPraiseGood) {
        picture = "koo.png";
        cue = cues::kKu;
    } else {
        return;
    }
    eng::SpriteBatchNode* batch = decorBatch();
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(picture);
    if (batch && s) {
        // Every praise stands on the same spot: one still showing from the
        // move before gives way at once rather than lying under the new one.
        std::vector<eng::Node*> earlier;
        for (eng::Node* n : batch->getChildren())
            if (n->getTag() == kPraiseTag) earlier.push_back(n);
        for (eng::Node* n : earlier) {
            // This also stops the old picture's own removal, so the new sequence has to end in
            // RemoveSelf.
            n->stopAllActions();
            // Without the praise tag, the next call does not find a picture already fading and
            // start its fade over.
            n->setTag(-1);
            n->runAction(eng::Sequence::create(eng::FadeOut::create(0.1f), eng::RemoveSelf::create()));
        }
        const eng::Rect vr = VisibleRect::getVisibleRect();
        s->setPosition(vr.size.width * 0.5f, vr.size.height * 0.7f);
        s->setOpacity(0);
        batch->addChild(s, 2, kPraiseTag);
        s->runAction(eng::Sequence::create(eng::FadeIn::create(0.1f),
                                           eng::MoveBy::create(0.6f, eng::Vec2(0, 20)),
                                           eng::FadeOut::create(0.2f), eng::RemoveSelf::create()));
    }
    // The cue plays even when the picture or the batch is missing.
    cues::play(cue);
}
