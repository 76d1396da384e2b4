// Boxes, ice sheets and nets: the per-cell rules both clearing paths share,
// and the shards that fly when ice or a box is hit.
//
//   dealBarrier / dealBarrierTatal  collect the boxes next to a cleared piece, then damage them
//   iceHit / removeNet / breakBox   one ice layer, one net, one broken box
//   iceEffect                       a shard in the shard batch (clipped by the bottom bar)
//
// Bomb sweeps (direction 3): the blast square hits its own boxes directly, so
// a swept piece passes damage only to neighbours outside the square; a box
// just outside the square touches one swept cell and loses one life. The
// square is recovered from its first row, last row and first column (it is
// square), so the fourth bound is not read.
#include "board/CellAccess.h"
#include "board/Cues.h"
#include "board/Tags.h"

using namespace cells;

// Only collects; the damage comes later in dealBarrierTatal. Because boxes is a set, a box next to
// several cleared pieces is held once and loses one life when they share the set.
void GameScene::dealBarrier(SpriteEx* piece, std::set<ARRANGE_FOR>& boxes, int direction, int rowA, int rowB,
                            int colA, int) {
    if (!piece) return;
    const int r = piece->getRow(), c = piece->getCol();
    const bool bombArea = direction == 3 && rowA >= 0 && rowB >= rowA && colA >= 0;
    // Rows 2 to 4 with first column 5 give a last column of 7.
    const int colB = colA + (rowB - rowA);
    auto insideBlast = [&](int nr, int nc) {
        return bombArea && nr >= rowA && nr <= rowB && nc >= colA && nc <= colB;
    };
    // Direction 1 looks left and right, 2 looks up and down, -1 and 3 look all four ways; other
    // values collect nothing.
    const bool sideways = direction == -1 || direction == 1 || direction == 3;
    const bool upDown = direction == -1 || direction == 2 || direction == 3;
    struct Cell {
        int row, col;
        bool allowed;
    };
    const Cell cells[4] = {
        {r, c - 1, sideways && c - 1 >= 0},
        {r, c + 1, sideways && c + 1 < maxCol},
        {r - 1, c, upDown && r - 1 >= 0},
        {r + 1, c, upDown && r + 1 < maxRow},
    };
    for (const Cell& n : cells) {
        if (!n.allowed || insideBlast(n.row, n.col)) continue;
        for (const ARRANGE_FOR& rec : obstacleList) {
            SpriteEx* node = rec.piece;
            if (!node || node->getRow() != n.row || rec.col != n.col) continue;
            // Another layer or a netted fruit at this cell does not end the search, so a box later
            // in the list is still found.
            if (node->getBarrierIce() != kLayerObstacle || node->getBothBarrAndCustom()) continue;
            if (node->getbarrierLifeSef() > 0) boxes.insert({n.row, n.col, node});
            break;
        }
    }
}

// Passing false sends a box that breaks here to clearSet rather than effectSet.
void GameScene::dealBarrierTatal(std::set<ARRANGE_FOR>& boxes) {
    for (const ARRANGE_FOR& rec : boxes) {
        if (rec.piece) hitBox(rec.piece, false);
    }
}

// Takes one life and tells whether the hit counted. A box with life 3 sheds a metal shard, drops
// to life 2 and shows the wooden picture.
bool GameScene::hitBox(SpriteEx* box, bool fromEffect) {
    // Metal (3) becomes wood, wood (2) carton, carton (1) breaks.
    static const char* const kPicture[] = {nullptr, "cartonBox.png", "woodenBox.png", "metalBox.png"};
    const int life = box->getbarrierLifeSef();
    // The range check also keeps the null entry 0 of kPicture from reaching iceEffect, which
    // builds a std::string from it.
    if (life < 1 || life > 3) return false;
    iceEffect(box->getPosition(), kPicture[life]);
    if (life == 1) {
        breakBox(box, fromEffect);
    } else {
        box->setbarrierLifeSef(life - 1);
        box->setSpriteFrameEx(kPicture[life - 1], box->getType());
    }
    return true;
}

// The node is not removed here: it moves to the piece layer and joins pieceArray and one of the
// two clearing sets. The broken life and the new layer also stop getColCount from treating it as a
// blocker during refill.
void GameScene::breakBox(SpriteEx* box, bool fromEffect) {
    box->setbarrierLifeSef(kBoxBroken);
    box->setBarrierIce(kLayerPiece);
    // reorderChild expects a child of this very batch, hence the parent test. Order 3 is the one
    // supplyFruit gives new pieces.
    if (boardBatch && box->getParent() == boardBatch) boardBatch->reorderChild(box, 3);
    box->setSpecial(false);
    if (pieceArray && !pieceArray->containsObject(box)) pieceArray->addObject(box);
    const int row = box->getRow(), col = box->getCol();
    (fromEffect ? effectSet : clearSet).insert({row, col, box});
    scoreAction(points::kObstacle, cellCentre(this, row, col));
    addScore(points::kObstacle, ScoreReason::BoxBroken);
}

// Turns a netted fruit into an ordinary piece that keeps its node and cell.
void GameScene::removeNet(SpriteEx* netted, bool fromEffect) {
    if (!netted || !netted->getBothBarrAndCustom()) return;
    netted->removeChildByTag(tags::kNet, true);
    netted->setSpecial(true);
    netted->setBothBarrAndCustom(false);
    // The offset must come off exactly once. The flag cleared just above makes a second call
    // return early, before it could subtract again.
    netted->setTag(netted->getTag() - kObstacleTagOffset);
    netted->setbarrierLifeSef(kBoxBroken);
    netted->setBarrierIce(kLayerPiece);
    if (boardBatch && netted->getParent() == boardBatch) boardBatch->reorderChild(netted, 3);
    if (pieceArray && !pieceArray->containsObject(netted)) pieceArray->addObject(netted);
    const int row = netted->getRow(), col = netted->getCol();
    scoreAction(points::kObstacle, cellCentre(this, row, col));
    addScore(points::kObstacle, ScoreReason::NetFreed);
    // Only an effect queues the freed fruit for clearing here; otherwise it is left out of both
    // sets, unlike a broken box, which always enters one.
    if (fromEffect) effectSet.insert({row, col, netted});
}

// A sheet with life 1 takes two hits: the first swaps its picture and sets life 0, the second
// removes it. Points come only with the removal, and scoreStep changes just the reason they are
// booked under.
void GameScene::iceHit(int tag, bool scoreStep) {
    SpriteEx* ice = nodeAt(this, tag + kIceTagOffset);
    if (!ice) return;
    switch (ice->geticeLifeSef()) {
        case 0:
            if (goal == GoalKind::CleanIce)
                contionFruit(ice->geticeLevelDeal() != 0 ? goalEvent::kThickIce : goalEvent::kThinIce,
                             ice->getPosition(), false);
            iceEffect(ice->getPosition(), "ice1.png");
            // Removal can free the sheet, so its level and position are read before this, and
            // nothing touches it afterwards.
            ice->removeFromParentAndCleanup(true);
            addScore(points::kObstacle, scoreStep ? ScoreReason::IceUnderEffect : ScoreReason::IceUnderMatch);
            break;
        case 1:
            iceEffect(ice->getPosition(), "ice1.png");
            ice->setSpriteFrameEx("ice1.png", ice->getType());
            ice->seticeLifeSef(0);
            break;
        default:
            break;
    }
}

// The clip node and batch are built on the first call and found by tag later.
void GameScene::iceEffect(const eng::Vec2& position, const std::string& pictureName) {
    cues::play((pictureName == "ice1.png" || pictureName.empty()) ? cues::kIce : cues::kBarrier);
    const long side = eng::lrand48() % 2;
    const long spin = eng::lrand48() % 180;
    // Gives a sideways step d of 25 to 49 further down.
    const long spread = eng::lrand48() % 25;

    eng::Node* clip = getChildByTag(tags::kShardClip);
    if (!clip) {
        auto* stencil = eng::DrawNode::create();
        if (!stencil) return;
        if (auto* bottom = eng::Sprite::create("gamescene/BottomBg.png")) {
            bottom->setAnchorPoint(eng::Vec2(0, 0));
            bottom->setPosition(0, 0);
            stencil->addChild(bottom);
        }
        // The stencil's sprite holds its own reference to the texture, so dropping the cache entry
        // does not blank it.
        eng::TextureCache::getInstance()->removeTextureForKey("gamescene/BottomBg.png");
        auto* clipping = eng::ClippingNode::create(stencil);
        if (!clipping) return;
        // Inverted, the clip draws shards everywhere except over the stencil.
        clipping->setInverted(true);
        addChild(clipping, 4, tags::kShardClip);
        clip = clipping;
    }
    eng::Node* batch = clip->getChildByTag(tags::kShardBatch);
    if (!batch) {
        // A sprite batch draws from one texture, so each shard's frame has to come from fruit.png.
        batch = eng::SpriteBatchNode::create("fruit.png", 29);
        if (!batch) return;
        clip->addChild(batch, 4, tags::kShardBatch);
    }

    // An empty name still plays the ice cue and sets up the clip and batch, but throws no shard.
    if (pictureName.empty()) return;
    auto* shard = eng::Sprite::createWithSpriteFrameName(pictureName);
    if (!shard) return;
    const float d = float(spread + 25);
    const float s = side == 1 ? -1.0f : 1.0f;
    // With side 1 and spread 5, d is 30: the shard rises 30 up and 30 left, then falls 30 further
    // left to 5% of the visible height.
    const eng::Vec2 start(position.x, position.y + kCellSize / 2);
    const eng::Vec2 mid(start.x + s * d, start.y + d);
    const eng::Vec2 end(mid.x + s * d, 0.05f * eng::Director::getInstance()->getVisibleSize().height);
    shard->setPosition(start);
    // The shard removes itself after the one-second flight and short fade, so callers keep no
    // handle to it.
    shard->runAction(
        eng::Sequence::create(eng::Spawn::create(eng::CatmullRomTo::create(1.0f, {start, mid, end}),
                                                 eng::RotateBy::create(1.0f, float(spin + 360 * (side + 1)))),
                              eng::FadeOut::create(0.1f), eng::RemoveSelf::create(true)));
    batch->addChild(shard);
}
