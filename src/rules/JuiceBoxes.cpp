// Juice boxes: when the refill drops one instead of a fruit, and their
// arrival on a column's exit cell.
#include "board/BoardHelpers.h"
#include "board/CellAccess.h"
#include "board/Cues.h"
#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "board/Tags.h"
#include "rules/GoalRow.h"

namespace {

// Ordinary pieces to clear before a second box may follow one still on its way.
constexpr int kPiecesBeforeNextBox = 36;

bool needed(int count) {
    return count != kNoGoal && count != 0;
}

}  // namespace

bool GameScene::accoringContionToFruit(std::string& picture, int& type) {
    if (goal != GoalKind::JuiceBox) return false;
    if (juiceBoxPending && piecesSinceJuiceBox <= kPiecesBeforeNextBox) return false;
    const bool first = needed(goalCount[0]), second = needed(goalCount[1]);
    if (!first && !second) return false;
    int chosen;
    if (!first) {
        chosen = kTypeJuice2;
    } else if (!second) {
        chosen = kTypeJuice1;
    } else if (lastJuiceBoxType == kTypeJuice1) {
        chosen = kTypeJuice2;
    } else if (lastJuiceBoxType == kTypeJuice2) {
        chosen = kTypeJuice1;
    } else {
        chosen = eng::lrand48() % 2 == 1 ? kTypeJuice2 : kTypeJuice1;
    }
    lastJuiceBoxType = chosen;
    picture = chosen == kTypeJuice1 ? "JuiceBox1.png" : "JuiceBox2.png";
    type = chosen;
    juiceBoxPending = true;
    piecesSinceJuiceBox = 0;
    return true;
}

bool GameScene::continonJuiceBox() {
    if (goal != GoalKind::JuiceBox || !boardBatch) return false;
    bool arrived = false;
    for (int c = 0; c < maxCol; ++c) {
        if (juiceSpawnCells.count(rowAndCol{kClosedColumn, c})) continue;  // a column without an exit
        // The exit is the column's lowest cell a piece can stand on.
        int exitRow = -1;
        for (int r = maxRow - 1; r >= 0 && exitRow < 0; --r) {
            if (isPlayableCell(r, c)) exitRow = r;
        }
        if (exitRow < 0) continue;
        auto* box = cells::nodeAt(this, cells::cellTag(this, exitRow, c));
        if (!box || !box->isVisible()) continue;
        const int type = box->getType();
        if (type != kTypeJuice1 && type != kTypeJuice2) continue;
        clearSet.insert(ARRANGE_FOR{exitRow, c, box});
        cues::play(cues::kJuice);
        juiceBoxPending = false;
        contionFruit(type == kTypeJuice1 ? goalEvent::kJuiceBox1 : goalEvent::kJuiceBox2,
                     boardBatch->convertToWorldSpace(box->getPosition()), false);
        addScore(points::kJuiceBox, ScoreReason::JuiceBoxArrived);
        arrived = true;
    }
    return arrived;
}
