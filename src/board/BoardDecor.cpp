// Board decorations and per-level lists: portal rings, net pictures,
// countdown fruits, juice exit arrows, sweep lists.
#include "board/BoardHelpers.h"
#include "board/CellAccess.h"
#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "board/Tags.h"

eng::SpriteBatchNode* GameScene::decorBatch() {
    if (auto* b = dynamic_cast<eng::SpriteBatchNode*>(getChildByTag(tags::kDecorBatch))) return b;
    eng::SpriteBatchNode* b = eng::SpriteBatchNode::create("fruit.png", 29);
    if (b) addChild(b, 4, tags::kDecorBatch);
    return b;
}

namespace {

const eng::Color3B kWayIn(255, 180, 90);  // portal entries; exits keep the picture's blue

}  // namespace

void GameScene::addDoorPic() {
    if (doorList.empty()) return;
    eng::SpriteBatchNode* batch = decorBatch();
    if (!batch) return;
    // One ring: from `fromScale`/`fromOpacity` to the other end over 1.5 s,
    // then a jump back, for ever; the second ring of a pair starts 0.75 s later.
    auto cycleOf = [](float fromScale, float toScale, uint8_t fromOpacity) {
        eng::FiniteTimeAction* fade = fromOpacity == 255
                                          ? static_cast<eng::FiniteTimeAction*>(eng::FadeOut::create(1.5f))
                                          : eng::FadeIn::create(1.5f);
        return eng::RepeatForever::create(
            eng::Sequence::create(eng::Spawn::create(eng::ScaleTo::create(1.5f, toScale), fade),
                                  eng::ScaleSet::create(fromScale), eng::OpacitySet::create(fromOpacity)));
    };
    auto ring = [&](const eng::Vec2& at, float fromScale, float toScale, uint8_t fromOpacity,
                    float startDelay) {
        eng::Sprite* s = eng::Sprite::createWithSpriteFrameName("transDorr.png");
        if (!s) return;
        // Warm where pieces go in, cool (as drawn) where they come out.
        if (fromOpacity == 255) s->setColor(kWayIn);
        s->setPosition(at);
        s->setScale(fromScale);
        s->setOpacity(fromOpacity);
        batch->addChild(s, 1);
        if (startDelay <= 0) {
            s->runAction(cycleOf(fromScale, toScale, fromOpacity));
            return;
        }
        // Built when it starts, so a ring removed early leaves nothing behind.
        s->runAction(eng::Sequence::create(eng::DelayTime::create(startDelay),
                                           eng::CallFuncN::create([=](eng::Node* n) {
                                               n->runAction(cycleOf(fromScale, toScale, fromOpacity));
                                           })));
    };
    for (const DoorRecord& d : doorList) {
        const eng::Vec2 entry = cells::cellPoint(this, d.entryRow, d.entryCol);
        // The exit's top edge: the point of the cell above it.
        const eng::Vec2 exit = cells::cellPoint(this, d.exitRow - 1, d.exitCol);
        // A still mouth under each pair of rings: the way in and the way out
        // show even between the rings' pulses.
        for (const auto& [at, warm] : {std::pair<eng::Vec2, bool>{entry, true}, {exit, false}}) {
            if (eng::Sprite* mouth = eng::Sprite::createWithSpriteFrameName("transDorr.png")) {
                if (warm) mouth->setColor(kWayIn);
                mouth->setPosition(at);
                batch->addChild(mouth, 0);
            }
        }
        ring(entry, 0.01f, 1.2f, 255, 0);
        ring(entry, 0.01f, 1.2f, 255, 0.75f);
        ring(exit, 1.2f, 0.01f, 0, 0);
        ring(exit, 1.2f, 0.01f, 0, 0.75f);
    }
}

void GameScene::addNetBarrier() {
    for (const rowAndCol& c : netCells) {
        auto* netted = cells::nodeAt(this, cells::cellTag(this, c.row, c.col) + kObstacleTagOffset);
        // A net listed over a box or a missing cell has no fruit to hold.
        if (!netted || !netted->getBothBarrAndCustom()) continue;
        netted->addNetSprite("net.png");
    }
}

void GameScene::addCutDownFruit() {
    for (const rowAndCol& c : countdownCells) {
        // Only where the deal would have put a fruit and nothing stands yet.
        if (!isPlayableCell(c.row, c.col) || obstacleCells.count(c) || iceOnlyCells.count(c) ||
            netCells.count(c) || boardBatch->getChildByTag(cells::cellTag(this, c.row, c.col))) {
            continue;
        }
        const int colour = accordingRowAndCol(c.row, c.col);
        SpriteEx* piece =
            SpriteEx::createSpriteEx(arrcordingDstGetFilename(24 + colour), c.row, c.col, 24 + colour, 0);
        if (!piece) continue;
        piece->setPosition(cellReferencePoint(c.row, c.col));
        boardBatch->addChild(piece, 3, cells::cellTag(this, c.row, c.col));
        piece->addCutDownSprite(10 + int(eng::lrand48() % 6));
        pieceArray->addObject(piece);
    }
}

void GameScene::addArrowPoint() {
    if (goal != GoalKind::JuiceBox) return;
    eng::SpriteBatchNode* batch = nullptr;
    for (int c = 0; c < maxCol; ++c) {
        if (juiceSpawnCells.count(rowAndCol{kClosedColumn, c})) continue;
        for (int r = maxRow - 1; r >= 0; --r) {
            const int base = cells::cellTag(this, r, c);
            eng::Node* piece = boardBatch->getChildByTag(base);
            eng::Node* obstacle = boardBatch->getChildByTag(base + kObstacleTagOffset);
            if (!((piece && piece->isVisible()) || (obstacle && obstacle->isVisible()))) continue;
            if (!batch) batch = decorBatch();
            if (!batch) return;
            eng::Sprite* arrow = eng::Sprite::createWithSpriteFrameName("arrowPoint.png");
            if (arrow) {
                arrow->setPosition(cellReferencePoint(r, c));
                batch->addChild(arrow, 2);
                eng::ScaleBy* pulse = eng::ScaleBy::create(0.5f, 0.8f);
                arrow->runAction(eng::RepeatForever::create(eng::Sequence::create(pulse, pulse->reverse())));
            }
            break;
        }
    }
}

void GameScene::hvEffectReset(bool clear) {
    rowSweepUsed.clear();
    colSweepUsed.clear();
    if (clear) return;
    for (int r = 0; r < maxRow; ++r) rowSweepUsed.push_back(ROWORCOL_USED{r, false});
    for (int c = 0; c < maxCol; ++c) colSweepUsed.push_back(ROWORCOL_USED{c, false});
}
