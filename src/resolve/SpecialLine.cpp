// Line effect: one row or column swept by a beam in two halves.
//
// The cells are recorded in lineSweepSet at once and cleared together when
// the delay ends (removeEffectHorVer on the first half); the flying halves
// only show the sweep. A row or column already swept this step sweeps again
// unseen.
#include <algorithm>
#include <cmath>

#include "board/CellAccess.h"
#include "board/Cues.h"
#include "board/Tags.h"

using namespace cells;

namespace {

// The halves fly to the screen's edges; the clip keeps them off the top bar
// and the prop bar. Beams are the only things that fly inside it.
eng::SpriteBatchNode* beamBatch(GameScene* g) {
    eng::Node* clip = g->getChildByTag(tags::kBeamClip);
    if (!clip) {
        auto* stencil = eng::DrawNode::create();
        const eng::Vec2 low(g->boardOriginX, g->boardOriginY + kCellSize / 2 - kCellSize * float(g->maxRow));
        const eng::Vec2 high(g->boardOriginX + kCellSize * float(g->maxCol), g->boardOriginY + kCellSize / 2);
        stencil->drawSolidRect(low, high, eng::Color4F(1, 1, 1, 1));
        auto* clipping = eng::ClippingNode::create(stencil);
        if (!clipping) return nullptr;
        clipping->setInverted(false);
        g->addChild(clipping, 4, tags::kBeamClip);
        clip = clipping;
    }
    auto* batch = dynamic_cast<eng::SpriteBatchNode*>(clip->getChildByTag(tags::kBeamBatch));
    if (!batch) {
        batch = eng::SpriteBatchNode::create("fruit.png", 29);
        if (batch) clip->addChild(batch, 1, tags::kBeamBatch);
    }
    return batch;
}
}  // namespace

void GameScene::specialHorOrVerFunc(bool horizontal, eng::Vec2 point) {
    int row = 0, col = 0;
    cellOfPoint(this, point, row, col);
    if (row < 0 || col < 0 || row >= maxRow || col >= maxCol) {
        eng::log("specialHorOrVerFunc: point (%.1f, %.1f) is off the board", point.x, point.y);
        return;
    }
    eng::Size vis = eng::Director::getInstance()->getVisibleSize();
    const float x = point.x, y = point.y;

    // Far and near targets; on a tie the first half goes to the bottom or the left.
    eng::Vec2 farEnd, nearEnd;
    float farRot = 0, nearRot = 0, dist = 0;
    if (horizontal) {
        float toRight = std::fabs(vis.width - x), toLeft = std::fabs(x);
        dist = std::max(toRight, toLeft);
        eng::Vec2 left(0, y + kCellSize / 2), right(vis.width, y + kCellSize / 2);
        if (toLeft >= toRight) {
            farEnd = left, farRot = 180, nearEnd = right, nearRot = 0;
        } else {
            farEnd = right, farRot = 0, nearEnd = left, nearRot = 180;
        }
    } else {
        float toTop = std::fabs(vis.height - y), toBottom = std::fabs(y);
        dist = std::max(toTop, toBottom);
        eng::Vec2 bottom(x, kCellSize / 2), top(x, vis.height + kCellSize / 2);
        if (toBottom >= toTop) {
            farEnd = bottom, farRot = 90, nearEnd = top, nearRot = -90;
        } else {
            farEnd = top, farRot = -90, nearEnd = bottom, nearRot = 90;
        }
    }
    const float travel = dist * lineStepTime / kCellSize;

    eng::SpriteBatchNode* batch = beamBatch(this);

    std::vector<ROWORCOL_USED>& used = horizontal ? rowSweepUsed : colSweepUsed;
    const int index = horizontal ? row : col;
    bool appear = false;
    for (ROWORCOL_USED& u : used) {
        if (u.index == index) {
            appear = !u.used;
            u.used = true;
            break;
        }
    }

    // The cells go into this wave now, whatever happens to the halves' sprites.
    const int wave = lineWave;
    const int n = horizontal ? maxCol : maxRow;
    for (int i = 0; i < n; ++i) {
        const int r = horizontal ? row : i, c = horizontal ? i : col;
        SpriteEx* p = pieceAt(this, r, c);
        SpriteEx* o = obstacleAt(this, r, c);
        bool take = false;
        if (p && !p->gethaveBomb() && !isUniversal(p) && !isJuice(p) && !p->getSpecial()) take = true;
        if (o && (o->getbarrierLifeSef() != kNotABox || o->getBothBarrAndCustom())) take = true;
        if (nodeAt(this, cellTag(this, r, c) + kIceTagOffset)) take = true;
        if (take) lineSweepSet.insert({wave, r, c});
    }
    --lineWave;

    const float delay = lineEffectDelay + universalDelay;
    const int speDirection = horizontal ? 2 : 1;
    SpriteExFrame* halves[2] = {SpriteExFrame::createSpriteEx("effectPicHV.png"),
                                SpriteExFrame::createSpriteEx("effectPicHV.png")};
    bool fired = false;
    for (int h = 0; h < 2; ++h) {
        SpriteExFrame* s = halves[h];
        if (!s || !batch) continue;
        s->setPosition(eng::Vec2(x, y + kCellSize / 2));
        s->setRotation(h == 0 ? farRot : nearRot);
        s->setVisible(false);
        s->setAppear(appear);
        s->setSpeDirection(speDirection);
        s->setRow(row);
        s->setCol(col);
        if (h == 0) s->setdeleLevel(wave);
        batch->addChild(s, 1);
        if (s->getParent() != batch) continue;  // refused (another texture): sweep below
        std::vector<eng::FiniteTimeAction*> seq;
        seq.push_back(eng::DelayTime::create(delay));
        seq.push_back(eng::CallFuncN::create([this](eng::Node* n) { removeEffectHorVerComeIn(n); }));
        if (h == 0) {
            seq.push_back(eng::CallFuncN::create([this](eng::Node* n) { removeEffectHorVer(n); }));
            fired = true;
        }
        seq.push_back(eng::MoveTo::create(travel, h == 0 ? farEnd : nearEnd));
        seq.push_back(eng::CallFuncN::create([](eng::Node* n) { n->removeFromParent(); }));
        s->runAction(eng::Sequence::create(seq));
    }
    if (!fired) {
        // Without a beam sprite the sweep must still happen, after the same delay.
        const int dir = speDirection;
        scheduleOnce(
            [this, wave, dir](float) {
                std::vector<Delete_Level> cells;
                for (const Delete_Level& d : lineSweepSet)
                    if (d.level == wave) cells.push_back(d);
                for (const Delete_Level& d : cells) {
                    lineSweepSet.erase(d);
                    dealSpecialFruit(cellTag(this, d.row, d.col), dir, -1, -1, -1, -1);
                }
            },
            "lineSweep" + std::to_string(wave), delay);
    }
}

void GameScene::removeEffectHorVerComeIn(eng::Node* sprite) {
    auto* s = dynamic_cast<SpriteExFrame*>(sprite);
    if (s && s->getAppear()) s->setVisible(true);
}

void GameScene::removeEffectHorVer(eng::Node* sprite) {
    auto* s = dynamic_cast<SpriteExFrame*>(sprite);
    if (!s) return;
    const int wave = s->getdeleLevel();
    // Copy first: dealSpecialFruit may start effects that add records.
    std::vector<Delete_Level> cells;
    for (const Delete_Level& d : lineSweepSet)
        if (d.level == wave) cells.push_back(d);
    for (const Delete_Level& d : cells) {
        lineSweepSet.erase(d);
        dealSpecialFruit(cellTag(this, d.row, d.col), s->getSpeDirection(), -1, -1, -1, -1);
    }
    cues::play(cues::kSplash);
}
