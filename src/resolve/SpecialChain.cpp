// Chain expansion: fires a set of specials and, wave after wave, the specials
// their effects reach. Every wave is computed at once; the waves unfold on
// screen through lineEffectDelay, which grows by each wave's beam travel time.
#include "resolve/SpecialChain.h"

#include <algorithm>
#include <cmath>

#include "board/CellAccess.h"

using namespace cells;

// An effect carried by a piece outranks its own type, so a piece lent a line answers with that
// line's kind. The taken-over marker is returned as itself, which lets speRecursion compare the
// result with kTypeTakenOver directly.
int GameScene::speKindOf(SpriteEx* piece) const {
    if (!piece) return 0;
    if (piece->getishavSpe()) return piece->geteffectType();
    if (piece->getType() == kTypeTakenOver) return kTypeTakenOver;
    return typeKind(piece->getType());
}

namespace {

// Time for a beam through (x, y) to reach the farther screen edge.
float lineTravel(bool horizontal, const eng::Vec2& p, float stepTime) {
    eng::Size vis = eng::Director::getInstance()->getVisibleSize();
    // The farther side decides: at x = 100 on a screen 640 wide the distances are 540 and 100, so
    // the beam is given 540 / kCellSize steps of stepTime.
    float d = horizontal ? std::max(std::fabs(vis.width - p.x), std::fabs(p.x))
                         : std::max(std::fabs(vis.height - p.y), std::fabs(p.y));
    return d * stepTime / kCellSize;
}

}  // namespace

// Taken by value: every caller hands its set over with std::move.
void GameScene::speRecursion(std::set<ARRANGE_FOR> pieces) {  // NOLINT(performance-unnecessary-value-param)
    // The chain stops at the first wave that reached no new special. A piece enters next only
    // while its visit flag is clear, and the flag is set on the way in, so two specials hitting
    // the same third one pass it on once.
    if (pieces.empty()) return;
    std::set<ARRANGE_FOR> lines, bombs, markers, reached, next;
    float lineTime = -1, markerTime = -1;

    // Collects one hit piece for this wave. Juice boxes, the firing piece itself and bombs already
    // marked with haveBomb are left out. Lines also skip visited pieces here; markers do not, but
    // the loop that builds next drops those anyway.
    auto reach = [&](SpriteEx* q, SpriteEx* self, bool needUnvisited) {
        if (!q || q == self || isJuice(q) || q->gethaveBomb()) return;
        if (needUnvisited && q->getvisit()) return;
        reached.insert({q->getRow(), q->getCol(), q});
    };

    for (const ARRANGE_FOR& rec : pieces) {
        SpriteEx* p = rec.piece;
        if (!p) continue;
        int k = speKindOf(p);
        // Marked before the targets are gathered, so the records that follow in this wave pass
        // over the bomb in reach().
        if (k == kKindBomb && !p->getishavSpe()) p->sethaveBomb(true);

        if (isLineKind(k)) {
            lines.insert(rec);
            // The first line met sets the time for the whole wave; -1 means none has been met yet.
            if (lineTime < 0) lineTime = lineTravel(k == kKindHorizontal, p->getPosition(), lineStepTime);
        } else if (k == kKindBomb) {
            bombs.insert(rec);
        } else if (k == kTypeTakenOver) {
            markers.insert(rec);
            if (markerTime < 0)
                markerTime = std::max(lineTravel(true, p->getPosition(), lineStepTime),
                                      lineTravel(false, p->getPosition(), lineStepTime));
        }

        if (p->getbarrierLifeSef() != kBoxBroken && p->getBarrierIce() == kLayerObstacle) {
            // An obstacle-layer node (a netted fruit made a blaster) is hit where it stands.
            // A box lent a line by a prop is not: its own sweep takes it, and a
            // second hit would break it one strength too far.
            const bool boxWithLine = !p->getBothBarrAndCustom() && isLineKind(k);
            // The direction codes match those of the beam sweep: 2 for a row, 1 for a column. Any
            // other kind gives -1.
            int d = k == kKindHorizontal ? 2 : (k == kKindVertical ? 1 : -1);
            if (!boxWithLine) dealSpecialFruit(cellTag(this, rec.row, rec.col), d, -1, -1, -1, -1);
        } else {
            // The visit flag keeps a piece that fires now out of next, although it is put into
            // reached here.
            p->setvisit(true);
            reached.insert(rec);
            effectSet.insert(rec);
        }

        if (k == kKindBomb) {
            getBombData(p, reached);
        } else if (k == kKindHorizontal) {
            for (int c = 0; c < maxCol; ++c) {
                setScoreShow(cellTag(this, rec.row, c));
                reach(pieceAt(this, rec.row, c), p, true);
            }
        } else if (k == kKindVertical) {
            for (int r = 0; r < maxRow; ++r) {
                setScoreShow(cellTag(this, r, rec.col));
                reach(pieceAt(this, r, rec.col), p, true);
            }
        } else if (k == kTypeTakenOver) {
            // A wide cross takes one more line on each side, clamped to the board: from row 4 it
            // covers rows 3 to 5, from row 0 only rows 0 and 1.
            int w = p->get1and1() == kWideCross ? 1 : 0;
            for (int r = std::max(0, rec.row - w); r <= std::min(maxRow - 1, rec.row + w); ++r)
                for (int c = 0; c < maxCol; ++c) {
                    setScoreShow(cellTag(this, r, c));
                    reach(pieceAt(this, r, c), p, false);
                }
            for (int c = std::max(0, rec.col - w); c <= std::min(maxCol - 1, rec.col + w); ++c)
                for (int r = 0; r < maxRow; ++r) {
                    setScoreShow(cellTag(this, r, c));
                    reach(pieceAt(this, r, c), p, false);
                }
        } else if (isUniversal(p)) {
            // A universal sends no beam from here. It is only recorded in universalSet, and on its
            // own it adds nothing to lineEffectDelay.
            universalSet.insert(rec);
            countSpecialEvent(SpecialEvent::UniversalCaught, p->getPosition());
        }
    }

    // Only specials and universals go on to the next wave. Plain pieces are dropped from reached;
    // those on a beam's path are recorded again by specialHorOrVerFunc for its sweep.
    for (const ARRANGE_FOR& rec : reached) {
        SpriteEx* q = rec.piece;
        if (!q || q->getvisit()) continue;
        if (isSpecialKind(q) || isUniversal(q)) {
            q->setvisit(true);
            next.insert(rec);
        }
    }

    // Beams are started while lineEffectDelay still holds just the earlier waves' time, so this
    // wave sets off when the one before it has had its travel time.
    for (const ARRANGE_FOR& rec : lines) {
        SpriteEx* p = rec.piece;
        specialHorOrVerFunc(speKindOf(p) == kKindHorizontal, cellPoint(this, rec.row, rec.col));
        countSpecialEvent(SpecialEvent::LineFired, p->getPosition());
    }

    for (const ARRANGE_FOR& rec : bombs) {
        SpriteEx* p = rec.piece;
        // The same sum of delays is used by specialHorOrVerFunc, so a bomb goes off as the beams
        // of its own wave start.
        p->runAction(eng::Sequence::create(eng::DelayTime::create(universalDelay + lineEffectDelay),
                                           eng::CallFuncN::create([this](eng::Node* n) { removBomb(n); })));
        countSpecialEvent(p->get5and5Bomb() ? SpecialEvent::DoubleBombFired : SpecialEvent::BombFired,
                          p->getPosition());
    }

    for (const ARRANGE_FOR& rec : markers) {
        SpriteEx* p = rec.piece;
        if (p->get1and1() == kCross) {
            eng::Vec2 at = cellPoint(this, rec.row, rec.col);
            specialHorOrVerFunc(true, at);
            specialHorOrVerFunc(false, at);
            countSpecialEvent(SpecialEvent::LinePairFired, p->getPosition());
        } else if (p->get1and1() == kWideCross) {
            for (int r = std::max(0, rec.row - 1); r <= std::min(maxRow - 1, rec.row + 1); ++r)
                specialHorOrVerFunc(true, cellPoint(this, r, rec.col));
            for (int c = std::max(0, rec.col - 1); c <= std::min(maxCol - 1, rec.col + 1); ++c)
                specialHorOrVerFunc(false, cellPoint(this, rec.row, c));
            countSpecialEvent(SpecialEvent::LineBombPairFired, p->getPosition());
        }
        // The marker is spent. The cross kind is read both when the targets are gathered and when
        // the beams start, so it may be cleared only after both.
        p->set1and1(kNoCross);
    }

    // This must follow the beams and bombs above and precede the recursion, or the waves would
    // share the wrong start. A line time of 0.3 with no marker adds max(0, 0.3, -1) = 0.3; a wave
    // of bombs alone adds 0.
    if (!lines.empty() || !bombs.empty() || !markers.empty())
        lineEffectDelay += std::max({0.0f, lineTime, markerTime});

    speRecursion(std::move(next));
}

namespace resolve {

void chainSpecialsClearRest(GameScene* s, const std::set<ARRANGE_FOR>& cells) {
    std::set<ARRANGE_FOR> chain;
    for (const ARRANGE_FOR& e : cells) {
        if (!e.piece) continue;
        if ((isSpecialKind(e.piece->getType()) && !e.piece->getvisit()) || e.piece->getishavSpe()) {
            // Set before the chain runs, so that another special of the same set cannot pass this
            // one on to a second wave.
            e.piece->setvisit(true);
            chain.insert(e);
        } else {
            s->clearSet.insert(e);
        }
    }
    s->speRecursion(chain);
}

}  // namespace resolve
