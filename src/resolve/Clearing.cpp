// Clearing decided pieces: the match clear, the effect hit and the universal
// beam's flush. Cleared pieces are hidden and parked above the board, never
// destroyed: dealDsy recycles their sprites for refill.
//
//   afterEffect       clears clearSet, damages neighbouring boxes once, schedules dealDsy
//   dealSpecialFruit  one cell swept by a line, a bomb or a combination
//   removeU           flushes the pieces a universal beam collected in effectSet
//   specialEffectFunc the clear flash; remove / appearSprite / gotoShadow callbacks
#include "board/CellAccess.h"
#include "board/LevelAssets.h"
#include "board/Tags.h"

using namespace cells;

namespace {

// A cleared piece's "5s.png" marker gives its five seconds while play goes on.
void takeFiveSecondsMarker(GameScene* s, SpriteEx* p) {
    if (!p->getChildByTag(tags::kFiveSeconds)) return;
    if (!s->goalReached && !s->getOver()) s->add5Step();
    p->removeChildByTag(tags::kFiveSeconds, true);
}

void countClearedFruit(GameScene* s, SpriteEx* p, int row, int col) {
    if (s->goal != GoalKind::CleanFruit) return;
    int colour = typeColour(p->getType());
    if (colour >= 0) s->contionFruit(colour, cellPoint(s, row, col), false);
}

}  // namespace

void GameScene::afterEffect() {
    dealUniversial();
    std::set<ARRANGE_FOR> boxes;
    // Box breaking below adds to clearSet; walk a copy of this step's records.
    const std::set<ARRANGE_FOR> records = clearSet;
    for (const ARRANGE_FOR& rec : records) {
        SpriteEx* p = rec.piece;
        if (!p || p->getspecialRemove()) continue;
        iceHit(p->getTag(), false);
        if (p->getBothBarrAndCustom()) removeNet(p, false);
        dealBarrier(p, boxes, -1, -1, -1, -1, -1);
        if (!p->getSpecial() && p->isVisible()) {
            specialEffectFunc(cellPoint(this, rec.row, rec.col));
            p->setVisible(false);
            p->setPosition(p->getPositionX(), parkingY(this));
            takeFiveSecondsMarker(this, p);
            countClearedFruit(this, p, rec.row, rec.col);
        }
        if (!p->getCalculatorScore()) {
            const int worth = getBackScore(rec.row, rec.col, true);
            scoreAction(worth, cellCentre(this, rec.row, rec.col));
            addScore(worth, ScoreReason::PieceCleared);
        }
    }
    dealBarrierTatal(boxes);
    scorePending = true;
    schedule(&GameScene::dealDsy, removeDelay + lineEffectDelay + universalDelay);
}

void GameScene::dealSpecialFruit(int tag, int direction, int rowA, int rowB, int colA, int colB) {
    PT_ASSERT(isCellTag(this, tag), "an effect hit a tag off the board");
    if (maxCol <= 0 || tag < 0 || tag >= maxRow * maxCol) return;
    const int row = tag / maxCol, col = tag % maxCol;

    if (SpriteEx* o = nodeAt(this, tag + kObstacleTagOffset)) {
        if (o->getBothBarrAndCustom()) {
            removeNet(o, true);
        } else if (o->getBarrierIce() == kLayerObstacle) {
            // Fixed blockers and broken boxes take no hit and show nothing.
            if (!hitBox(o, true)) return;
        } else {
            return;  // a box broken earlier this step, waiting to be recycled
        }
        scoreAction(points::kObstacle, cellCentre(this, row, col));
        return;
    }

    iceHit(tag, true);
    SpriteEx* p = nodeAt(this, tag);
    if (!p) return;
    if (typeKind(p->getType()) == kKindPlain && p->getType() >= 0 && p->getSpecial()) p->setSpecial(false);
    if (p->getSpecial() || p->gethaveBomb() || !p->isVisible() || isJuice(p->getType())) return;

    std::set<ARRANGE_FOR> boxes;
    dealBarrier(p, boxes, direction, rowA, rowB, colA, colB);
    dealBarrierTatal(boxes);

    specialEffectFunc(cellPoint(this, row, col));
    p->setVisible(false);
    p->setPosition(boardOriginX - kParkingDistance, parkingY(this));
    effectSet.insert({row, col, p});
    scoreAction(points::kPieceCleared, cellCentre(this, row, col));
    addScore(points::kPieceCleared, ScoreReason::EffectHit);
    takeFiveSecondsMarker(this, p);
    countClearedFruit(this, p, row, col);
}

void GameScene::removeU(eng::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
    // Ice and boxes are hit once per cleared piece; copy first, since a broken
    // box joins clearSet and nothing here may invalidate the walk.
    const std::set<ARRANGE_FOR> records = effectSet;
    for (const ARRANGE_FOR& rec : records) {
        SpriteEx* p = rec.piece;
        if (!p || !p->isVisible() || rec.row < 0) continue;
        // Pieces kept in place this step (new or pending specials, freed nets,
        // bombs awaiting their second blast, juice boxes) are not flushed.
        if (p->getSpecial() || p->gethaveBomb() || isJuice(p->getType())) continue;
        iceHit(p->getTag(), true);
        std::set<ARRANGE_FOR> boxes;
        dealBarrier(p, boxes, -1, -1, -1, -1, -1);
        dealBarrierTatal(boxes);
        specialEffectFunc(cellPoint(this, rec.row, rec.col));
        p->setVisible(false);
        p->setPosition(boardOriginX - kParkingDistance, parkingY(this));
        scoreAction(points::kPieceCleared, cellCentre(this, rec.row, rec.col));
        addScore(points::kPieceCleared, ScoreReason::EffectHit);
        countClearedFruit(this, p, rec.row, rec.col);
    }
}

namespace {

// A spray of sparks where a fruit clears. Every burst goes into one node above
// the board batch, so bursts in flight follow each other in drawing order and
// merge into one draw call however many fruits clear; the node sits inside the
// board's clip and shakes with it.
void clearBurst(GameScene* s, const eng::Vec2& at) {
    eng::Node* clip = s->boardBatch->getParent();
    if (!clip) return;
    eng::Node* bursts = clip->getChildByTag(tags::kClearBursts);
    if (!bursts) {
        bursts = eng::Node::create();
        clip->addChild(bursts, 2, tags::kClearBursts);
    }
    eng::ParticleSystem* burst = eng::ParticleSystem::create(kClearBurstList);
    if (!burst) return;
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(at);
    bursts->addChild(burst);
}

}  // namespace

void GameScene::specialEffectFunc(const eng::Vec2& position) {
    if (!boardBatch) return;
    auto* flash = eng::Sprite::createWithSpriteFrameName("effectPic1.png");
    if (!flash) return;
    flash->setPosition(position.x, position.y + kCellSize / 2);
    boardBatch->addChild(flash, 3);
    // Named once: every cleared piece flashes.
    static const std::vector<std::string> frames = [] {
        std::vector<std::string> names;
        for (int i = 1; i <= 10; ++i) names.push_back("effectPic" + std::to_string(i) + ".png");
        return names;
    }();
    auto* animation = eng::Animation::create();
    for (const std::string& name : frames) animation->addSpriteFrameWithFrameName(name);
    animation->setDelayPerUnit(0.05f);
    flash->runAction(eng::Sequence::create(eng::Animate::create(animation),
                                           eng::CallFuncN::create([this](eng::Node* n) { remove(n); })));
    clearBurst(this, eng::Vec2(position.x, position.y + kCellSize / 2));
}

void GameScene::remove(eng::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
}

void GameScene::appearSprite(eng::Node* node) {
    if (node) node->setVisible(true);
}

void GameScene::gotoShadow(eng::Node* node) {
    if (node) node->setVisible(false);
}
