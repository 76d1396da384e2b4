// The phase driver: per-frame busy check, the end of a move and the
// reshuffle cycle.
#include "board/CellAccess.h"
#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "board/Tags.h"
#include "platform/Assert.h"

namespace {
constexpr int kMaxReshuffles = 5;
}  // namespace

void GameScene::updateFormove(float dt) {
    if (!boardBatch) return;
    session.lockedSeconds = touchLocked ? session.lockedSeconds + dt : 0;
    // Busy when any cell's piece runs more than its shimmer (and bounce). A
    // cell busy in one frame is mostly still busy in the next, so the scan
    // starts there and goes round; which cells it asks does not change.
    const int cellCount = maxRow * maxCol;
    if (session.busyScanFrom >= cellCount) session.busyScanFrom = 0;
    for (int k = 0; k < cellCount; ++k) {
        const int i = (session.busyScanFrom + k) % cellCount;
        eng::Node* n = boardBatch->getChildByTag(cells::cellTag(this, i % maxRow, i / maxRow));
        if (!n) continue;
        const std::size_t running = n->getNumberOfRunningActions();
        if (running == 0) continue;
        const bool shimmerOnly = running == 1 && n->getActionByTag(tags::kShimmerAction);
        const bool bounceAndShimmer =
            running == 2 && n->getActionByTag(tags::kBounceAction) && n->getActionByTag(tags::kShimmerAction);
        if (shimmerOnly || bounceAndShimmer) continue;
        session.busyScanFrom = i;
        boardBusy = true;
        return;
    }
    boardBusy = false;
}

void GameScene::dealDeay(float) {
    unschedule(&GameScene::dealDeay);
    if (resultDeal()) return;
    delLeadForSef();
    ifOnceInchess();
}

// Reshuffle cycle, every frame from gotoMoves until the board has a move or
// the fifth reshuffle in a row has failed.
void GameScene::update(float) {
    if (!hasMove && reshuffleDone) {
        hasMove = detectionDsying(maxRow, maxCol);
        if (!hasMove) {
            reshuffleCount += 1;
            if (reshuffleCount >= kMaxReshuffles) {
                unscheduleUpdate();
                if (!goalReached) {
                    over = true;
                    isSucessOrOver(false);
                }
                return;
            }
            reshuffleDone = false;
            initOnceAgainChess(maxRow, maxCol);
            return;
        }
    }
    if (hasMove) {
        unscheduleUpdate();
        schedule(&GameScene::secondCombine, 0.5f);
    }
}

void GameScene::gotoFunction(eng::Node* node) {
    auto* piece = asPiece(node);
    if (!piece) return;
    if (!reshuffleDone && piece->getMaxDelay()) reshuffleDone = true;
    piece->setMaxDelay(false);
    const int tag = piece->gettempTag();
    // The reshuffle gives every piece it flies a target before the flight.
    PT_ASSERT(tag != tags::kNoReshuffleTarget, "a reshuffled piece landed without a target cell");
    if (maxCol <= 0 || tag < 0) return;
    piece->setPosition(cellReferencePoint(tag / maxCol, tag % maxCol));
}
