// Refill: how many pieces each column needs, new sprites for a shortfall,
// and the drop of a column's new pieces as one stack from above its spawn row.
#include "board/BoardHelpers.h"
#include "board/CellAccess.h"
#include "board/Tags.h"
#include "resolve/ResolveState.h"

using namespace cells;

namespace {

// Spawn row of a column: its first spawn cell in set order, 0 when it has none
// (kClosedColumn closes the column).
int spawnRow(const GameScene* s, int col) {
    for (const rowAndCol& c : s->spawnCells) {
        if (c.col == col) return c.row;
    }
    return 0;
}

}  // namespace

int GameScene::getColCount(int col) {
    const int t = spawnRow(this, col);
    if (t < 0) return 0;
    int n = 0;
    for (int r = t; r < maxRow; ++r) {
        if (missRows.count(r) || pieceAt(this, r, col)) break;
        SpriteEx* o = obstacleAt(this, r, col);
        if (o && o->getbarrierLifeSef() != kBoxBroken && o->getBarrierIce() == kLayerObstacle) break;
        ++n;
    }
    return n;
}

void GameScene::supplyFruit(int n, std::list<ARRANGE_FOR>& sprites) {
    if (!boardBatch) return;
    std::vector<SpriteEx*> made;
    for (int i = 0; i < n; ++i) {
        SpriteEx* p = SpriteEx::createSpriteEx("fruit1.png", -i, -1, 0, 0);
        if (!p) {
            eng::log("supplyFruit: cannot make a piece sprite; column left short");
            break;
        }
        p->setPosition(boardOriginX - kCellSize / 2, parkingY(this));
        // Parked at kParkedPiece straight away, so no cell lookup ever finds it.
        boardBatch->addChild(p, 3, tags::kParkedPiece);
        const int colours = colourCount > 0 ? colourCount : 1;
        std::string picture;
        int type = 0;
        GetWhichColorAndFrame(int(eng::lrand48() % colours), picture, type);
        if (!picture.empty()) p->setSpriteFrameEx(picture, type);
        p->setBarrierIce(kLayerPiece);
        p->setVisible(false);
        if (pieceArray) pieceArray->addObject(p);
        made.push_back(p);
    }
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        SpriteEx* p = *it;
        p->setRow(tags::kParkedPiece);
        p->setCol(tags::kParkedPiece);
        p->setTag(tags::kParkedPiece);
        sprites.push_back({tags::kParkedPiece, tags::kParkedPiece, p});
    }
}

void GameScene::supplyTop(std::list<ARRANGE_FOR>& sprites, const std::list<COL_COUNT>& colCounts, bool& moved,
                          const std::list<int>& delayedCols) {
    if (!colCounts.empty()) moved = true;
    // The fixed colours lay out a tutorial's next step, once: a cascade that
    // refilled the same columns with them again would match again for ever.
    const bool tutorialColours = leadActive && !resolveState().leadRefillUsed &&
                                 (levelNumber == 2 || levelNumber == 3 || levelNumber == 4);
    if (tutorialColours && !colCounts.empty()) resolveState().leadRefillUsed = true;
    auto next = sprites.begin();
    for (const COL_COUNT& cc : colCounts) {
        const int t = std::max(0, spawnRow(this, cc.col));
        const float d = float(cc.count * double(actionTime));
        bool delayed = false;
        for (int c : delayedCols) delayed = delayed || c == cc.col;
        for (int k = 0; k < cc.count; ++k) {
            while (next != sprites.end() && (!next->piece || next->piece->getTag() != tags::kParkedPiece))
                ++next;
            if (next == sprites.end()) return;
            SpriteEx* p = next->piece;
            ++next;
            const int row = t + cc.count - 1 - k;
            p->setVisible(true);
            p->setPosition(cellPoint(this, t - 1 - k, cc.col));
            p->setTag(cellTag(this, row, cc.col));
            p->setRow(row);
            p->setCol(cc.col);
            p->runAction(eng::Sequence::create(eng::DelayTime::create(delayed ? actionTime : 0.0f),
                                               eng::MoveTo::create(d, cellPoint(this, row, cc.col))));
            if (tutorialColours) {
                // Colours past the six fruits keep the recycled look.
                std::string picture;
                int type = p->getType();
                GetWhichColorAndFrame(3 - t + k, picture, type);
                if (!picture.empty()) p->setSpriteFrameEx(picture, type);
            }
            if (!p->gethavScale()) {
                p->setScaleX(0.8f);
                p->sethavScale(true);
            }
            p->sethavAction(true);
        }
    }
}
