// The cascade pass: one look at the still board after each gravity pass.
// Second bomb blasts come first; otherwise every line is found in scan order
// (bottom row first, left to right), specials are made, and the clear starts.
// With nothing to do the move ends through dealDeay.
#include "board/BoardHelpers.h"
#include "board/CellAccess.h"
#include "board/Cues.h"
#include "board/Tags.h"
#include "platform/Assert.h"
#include "platform/Log.h"
#include "resolve/MatchShape.h"
#include "resolve/ResolveState.h"
#include "resolve/SpecialChain.h"

using namespace cells;

namespace {

constexpr int kMaxCascadePasses = 60;
// The win's bonus fires every special on the board again after each of its
// cascades, and with three or four colours those cascades make new ones on
// most passes: the board stayed locked for most of a minute. Past this many
// passes the bonus only fires what is left, then the win dialog follows.
constexpr int kMaxBonusCascadePasses = 6;

// The node that continues a cascade line at a cell, or null.
SpriteEx* cascadeMemberAt(const GameScene* s, int row, int col, int colour) {
    if (SpriteEx* p = pieceAt(s, row, col)) {
        if (p->gethaveBomb() || p->getType() == kTypeUniversal) return nullptr;
        return typeColour(p->getType()) == colour ? p : nullptr;
    }
    SpriteEx* o = obstacleAt(s, row, col);
    if (o && o->getBothBarrAndCustom() && typeColour(o->getType()) == colour) return o;
    return nullptr;
}

// Back to a plain fruit of its colour; a pending shimmer would repaint it.
void toPlainFruit(SpriteEx* piece) {
    int colour = typeColour(piece->getType());
    std::string picture = getBaseColor(colour);
    piece->stopActionByTag(tags::kShimmerAction);
    piece->setSpecial(false);
    if (!picture.empty())
        piece->setSpriteFrameEx(picture, colour);
    else
        piece->setType(colour);
}

}  // namespace

void GameScene::secondCombine(float) {
    unschedule(&GameScene::secondCombine);
    // A bomb's second blast comes even past the bound below: a bomb left
    // waiting for it stays a special, and the end-of-level bonus, which fires
    // every special on the board, would fire it again and again.
    ++resolveState().cascadePasses;
    if (onceAgainBomb()) {
        afterEffect();
        return;
    }
    // Far past any cascade a board deals by chance: the move ends with the
    // lines left standing, so touches come back and the next move clears them.
    const bool inBonus = resultShown && goalReached;
    const int bound = inBonus ? kMaxBonusCascadePasses : kMaxCascadePasses;
    if (resolveState().cascadePasses > bound || winLinesPastDue()) {
        if (resolveState().cascadePasses == bound + 1 && !inBonus)
            eng::log("cascade: still finding lines after %d passes; the move ends with them on the board",
                     kMaxCascadePasses);
        scheduleOnce(&GameScene::dealDeay, 0);
        return;
    }

    std::set<ARRANGE_FOR> pass;
    std::set<rowAndCol> usedByUniversal;
    for (int row = maxRow - 1; row >= 0; --row) {
        for (int col = 0; col < maxCol; ++col) {
            SpriteEx* p = pieceAt(this, row, col);
            if (!p || p->gethaveBomb()) continue;
            const int type = p->getType();
            if (isJuice(type) || type == kTypeUniversal) continue;
            if (type >= 0 && typeKind(type) == kKindPlain && p->getSpecial()) continue;

            const int colour = typeColour(type);
            resolve::Arms arms = resolve::walkArms(
                this, row, col, [&](int r, int c) { return cascadeMemberAt(this, r, c, colour); });
            const resolve::MatchKind kind = resolve::classifyArms(arms);
            if (kind.shape == resolve::MatchShape::None) continue;
            const std::vector<ARRANGE_FOR>& h = arms.h;
            const std::vector<ARRANGE_FOR>& v = arms.v;

            bool makeSpecial = kind.shape != resolve::MatchShape::Three;
            const bool horizontalLine = kind.shape == resolve::MatchShape::RowLine;
            if (makeSpecial) {
                p->setDoubleDire(kind.shape == resolve::MatchShape::Cross);
                if (kind.universal) p->setCombineUniversial(true);
            } else {
                cues::play(cues::kThree);
            }

            std::vector<ARRANGE_FOR> kept(h.begin(), h.end());
            kept.insert(kept.end(), v.begin(), v.end());
            for (const ARRANGE_FOR& m : kept) {
                if (makeSpecial && m.piece) shapeShiftSelf(p, m.piece, makeSpecial);
                pass.insert(m);
            }
            isSpe(p, makeSpecial);

            if (usedByUniversal.count({row, col})) {
                // A universal piece made earlier in this pass has used this cell up.
                makeSpecial = false;
                toPlainFruit(p);
                p->removeAllChildrenWithCleanup(true);
            }

            if (makeSpecial) {
                p->setSpecial(true);
                p->setvisit(true);
                int newType = type;
                std::string picture;
                if (p->getCombineUniversial()) {
                    newType = kTypeUniversal;
                    picture = "universalFruit.png";
                    for (const ARRANGE_FOR& m : kept) usedByUniversal.insert({m.row, m.col});
                } else if (p->getDoubleDire()) {
                    accordingTypeToMoreType(colour, 0, newType, picture);
                } else {
                    accordingTypeToMoreType(colour, horizontalLine ? 1 : 2, newType, picture);
                }
                if (!picture.empty()) {
                    p->setSpriteFrameEx(picture, newType);
                    p->setSpeAnimation(picture);
                }
                if (p->getisLife() != kNoCountdown) {
                    // A countdown fruit made special no longer counts down.
                    p->removeChildByTag(tags::kCountdownDigits, true);
                    p->setisLife(kNoCountdown);
                }
            }
            pass.insert({row, col, p});
        }
    }

    bool bombCue = false, lineCue = false, universalCue = false;
    for (const ARRANGE_FOR& m : pass) {
        if (!m.piece || !m.piece->getSpecial()) continue;
        const int type = m.piece->getType();
        const int kind = typeKind(type);
        if (kind == kKindBomb && !bombCue) {
            bombCue = true;
            cues::play(cues::kFive);
        } else if (isLineKind(kind) && !lineCue) {
            lineCue = true;
            cues::play(cues::kFour);
        } else if (type == kTypeUniversal && !universalCue) {
            universalCue = true;
            cues::play(cues::kFiveMore);
        }
    }

    resolve::chainSpecialsClearRest(this, pass);

    const bool juiceArrived = continonJuiceBox();
    if (!pass.empty() || juiceArrived) {
        afterEffect();
    } else {
        scheduleOnce(&GameScene::dealDeay, 0);
    }
}

void GameScene::shapeShiftSelf(SpriteEx* shaped, SpriteEx* member, bool& makeSpecial) {
    PT_ASSERT(shaped && member, "a match's special is made without its piece or a member");
    if (!shaped || !member) return;
    auto flatten = [&]() {
        if (!isSpecialKind(member->getType()) && member->getSpecial()) return;
        if (!member->getSpecial()) isSpe(member, makeSpecial);
        toPlainFruit(member);
        shaped->removeAllChildrenWithCleanup(true);
    };

    if (shaped->getCombineUniversial()) {
        if (member->getBothBarrAndCustom()) {
            // Freed into the piece layer; the net picture goes with the net.
            member->removeChildByTag(tags::kNet, true);
            member->setSpecial(true);
            member->setBothBarrAndCustom(false);
            member->setTag(member->getTag() - kObstacleTagOffset);
            member->setbarrierLifeSef(kNotABox);
            member->setBarrierIce(kLayerPiece);
            if (boardBatch && member->getParent() == boardBatch) boardBatch->reorderChild(member, 3);
            if (pieceArray && !pieceArray->containsObject(member)) pieceArray->addObject(member);
        } else {
            flatten();
        }
        return;
    }
    if (member->getCombineUniversial()) return;
    if (shaped->getDoubleDire()) {
        flatten();
    } else if (!member->getDoubleDire()) {
        flatten();
    }
}
