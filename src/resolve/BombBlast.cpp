// Bombs: the blast area, the blast itself with its board shake, and the
// second blasts that open the next cascade pass.
//
// A bomb fired by speRecursion keeps gethaveBomb(): effects pass it by and the
// fall step keeps it, so onceAgainBomb can blast it again where it then stands.
#include <algorithm>
#include <vector>

#include "board/CellAccess.h"
#include "board/Cues.h"
#include "board/Tags.h"
#include "platform/ScreenShake.h"

using namespace cells;

namespace {

constexpr const char* kBlastFrame = "bombBlast.png";

int bombReach(const SpriteEx* bomb) {
    return bomb->get5and5Bomb() ? 2 : 1;
}

// The fireball over the blast area: a picture only, gone before the area's
// pieces land, and never waited on by the move.
void showBlast(GameScene* s, int row, int col, int reach) {
    if (!s->boardBatch) return;
    eng::Sprite* blast = eng::Sprite::createWithSpriteFrameName(kBlastFrame);
    if (!blast) return;
    const eng::Vec2 at = cellPoint(s, row, col);
    blast->setPosition(at.x, at.y + kCellSize / 2);
    blast->setScale(0.4f);
    s->boardBatch->addChild(blast, 4);
    // The picture is 96 px across; it ends a little past the blast area.
    const float full = float(2 * reach + 1) * kCellSize / 96.0f * 1.15f;
    blast->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::EaseOut::create(eng::ScaleTo::create(0.3f, full), 2.5f),
                           eng::Sequence::create(eng::DelayTime::create(0.12f), eng::FadeOut::create(0.2f))),
        eng::RemoveSelf::create()));
}

}  // namespace

void GameScene::getBombData(SpriteEx* bomb, std::set<ARRANGE_FOR>& cells) {
    if (!bomb) return;
    const int n = bombReach(bomb), row = bomb->getRow(), col = bomb->getCol();
    for (int r = std::max(0, row - n); r <= std::min(maxRow - 1, row + n); ++r)
        for (int c = std::max(0, col - n); c <= std::min(maxCol - 1, col + n); ++c) {
            SpriteEx* p = pieceAt(this, r, c);
            if (!p || p == bomb || p->getvisit() || p->gethaveBomb() || isJuice(p)) continue;
            cells.insert({r, c, p});
        }
}

void GameScene::removBomb(eng::Node* node) {
    auto* bomb = asPiece(node);
    if (!bomb) return;
    bombIceBarrier(bomb, bomb->getRow(), bomb->getCol());
    cues::play(cues::kBomb);
}

void GameScene::bombIceBarrier(SpriteEx* bomb, int row, int col) {
    if (!bomb) return;
    const int n = bombReach(bomb);
    std::set<rowAndCol> cells;
    for (int r = std::max(0, row - n); r <= std::min(maxRow - 1, row + n); ++r)
        for (int c = std::max(0, col - n); c <= std::min(maxCol - 1, col + n); ++c) {
            if (r == row && c == col) continue;
            SpriteEx* o = obstacleAt(this, r, c);
            if (o && o->getbarrierLifeSef() == kNotABox && !o->getBothBarrAndCustom()) continue;
            cells.insert({r, c});
        }
    // The last bound is the area's last column (row + n would skew it off the square).
    bombEffect(cells, row - n, row + n, col - n, col + n);
    showBlast(this, row, col, n);
}

void GameScene::bombEffect(const std::set<rowAndCol>& cells, int rowA, int rowB, int colA, int colB) {
    for (const rowAndCol& rc : cells)
        dealSpecialFruit(cellTag(this, rc.row, rc.col), 3, rowA, rowB, colA, colB);
    // The board shakes with its clipping (the level layer's -111 holds both
    // stencils and the batch); shaking the batch alone would slide pieces
    // out of their clip and cut off the edge rows.
    eng::Node* board = getChildByTag(tags::kBoardClip);
    if (!board) return;
    // A shake still running would take the displaced position for home;
    // stopping it first puts the board back (its stop restores the start).
    board->stopActionByTag(tags::kShakeAction);
    eng::Action* shake = ScreenShake::createWithStrength(removeDelay, 20, 20);
    shake->setTag(tags::kShakeAction);
    board->runAction(shake);
}

bool GameScene::onceAgainBomb() {
    std::set<ARRANGE_FOR> plainBombs, pairBombs, universalPairs;
    if (boardBatch)
        for (eng::Node* n : boardBatch->getChildren())
            if (auto* p = asPiece(n)) p->sethavScale(false);
    for (int r = 0; r < maxRow; ++r)
        for (int c = 0; c < maxCol; ++c) {
            SpriteEx* p = pieceAt(this, r, c);
            if (!p) continue;
            if (p->gethaveBomb() && p->getboth() == kNoPair)
                plainBombs.insert({r, c, p});
            else if (p->getboth() == kPairOfSpecials)
                pairBombs.insert({r, c, p});
            else if (p->getboth() == kPairWithUniversal)
                universalPairs.insert({r, c, p});
        }
    if (plainBombs.empty() && pairBombs.empty() && universalPairs.empty()) return false;

    // The areas are taken before any blast: a blast hides what it clears, and
    // a special it would hide must still join the next wave and fire.
    std::set<ARRANGE_FOR> area;
    std::vector<SpriteEx*> blasts;
    for (const ARRANGE_FOR& rec : plainBombs) {
        SpriteEx* p = rec.piece;
        p->setvisit(true);
        p->sethaveBomb(false);
        blasts.push_back(p);
        getBombData(p, area);
        clearSet.insert(rec);
    }
    for (const ARRANGE_FOR& rec : pairBombs) {
        SpriteEx* p = rec.piece;
        p->setvisit(true);
        p->sethaveBomb(false);
        p->setboth(kNoPair);
        if (p->getbaseBoth()) {
            p->setbaseBoth(false);
            getBombData(p, area);
            // The 5 x 5 reach is read by the blast itself, so it is dropped after.
            blasts.push_back(p);
        } else {
            p->set5and5Bomb(false);
        }
        clearSet.insert(rec);
    }
    for (const ARRANGE_FOR& rec : universalPairs) {
        SpriteEx* p = rec.piece;
        clearSet.insert(rec);
        p->setvisit(true);
        p->sethaveBomb(false);
        p->setboth(kNoPair);
        if (isUniversal(p)) continue;
        const int colour = int(eng::lrand48() % colourCount);
        const int own = typeColour(p->getType());
        for (int r = 0; r < maxRow; ++r)
            for (int c = 0; c < maxCol; ++c) {
                SpriteEx* q = pieceAt(this, r, c);
                if (q && q != p && q->isVisible() && typeColour(q->getType()) == colour)
                    area.insert({r, c, q});
                SpriteEx* net = nettedAt(this, r, c);
                if (net && typeColour(net->getType()) == own) area.insert({r, c, net});
            }
    }

    std::set<ARRANGE_FOR> fire;
    std::vector<std::pair<SpriteEx*, bool>> shielded;  // pieces held out of the blasts, their old mark
    for (const ARRANGE_FOR& rec : area) {
        SpriteEx* q = rec.piece;
        if ((isSpecialKind(q) || isUniversal(q)) && !q->getvisit()) {
            q->setvisit(true);
            fire.insert(rec);
            shielded.emplace_back(q, q->getSpecial());
            q->setSpecial(true);
        }
    }
    for (SpriteEx* b : blasts) {
        removBomb(b);
        b->set5and5Bomb(false);
    }
    for (auto& [q, mark] : shielded) q->setSpecial(mark);
    for (const ARRANGE_FOR& rec : area) {
        SpriteEx* q = rec.piece;
        // A piece the blasts already cleared stays out of the match clear,
        // which would hit its ice and boxes a second time.
        if (fire.count(rec) || !q->isVisible()) continue;
        clearSet.insert(rec);
    }
    speRecursion(std::move(fire));
    return true;
}
