// The universal piece swapped with another piece.
//
//   with a bomb      : both wait for the next cascade pass (both = 1), when
//                      a random colour is cleared too; O's colour goes now.
//   with a blaster   : every piece of O's colour turns into a random line
//                      blaster as its beam lands, then fires (1.0 s later).
//   with a fruit     : every piece of O's colour is cleared by the beams.
//   with a universal : the whole board is cleared.
//   with a juice box : the swap is played back.
#include "board/CellAccess.h"
#include "board/Cues.h"
#include "platform/Assert.h"

using namespace cells;

void GameScene::allPowerfulFunc(int tagA, int tagB) {
    SpriteEx* a = nodeAt(this, tagA);
    SpriteEx* b = nodeAt(this, tagB);
    // The swap's end found both pieces on these tags a moment ago.
    PT_ASSERT(a && b, "a piece swapped with the universal piece is not on its cell");
    if (!a || !b) return;
    if (isJuice(a) || isJuice(b)) {
        changeLocation(firstTag, secondTag, false);
        return;
    }
    SpriteEx* u = isUniversal(b) && !isUniversal(a) ? b : a;
    SpriteEx* o = u == a ? b : a;
    if (!isUniversal(u)) {
        eng::log("allPowerfulFunc: neither tag %d nor %d holds the universal piece", tagA, tagB);
        return;
    }

    std::set<ARRANGE_FOR> s2;
    std::set<ARRANGE_FOR> targets;
    for (SpriteEx* p : {u, o}) {
        p->setvisit(true);
        s2.insert({p->getRow(), p->getCol(), p});
    }
    const int colour = typeColour(o->getType());
    const int kind = typeKind(o);
    const eng::Vec2 at = u->getPosition();

    // Pieces (other than U) and netted fruits of O's colour.
    auto ofColour = [&](bool skipWaitingBombs, auto&& take) {
        for (int r = 0; r < maxRow; ++r)
            for (int c = 0; c < maxCol; ++c) {
                SpriteEx* p = pieceAt(this, r, c);
                if (p && p != u && p->isVisible() && p->getType() >= 0 &&
                    typeColour(p->getType()) == colour && !(skipWaitingBombs && p->gethaveBomb()))
                    take(ARRANGE_FOR{r, c, p});
                SpriteEx* net = nettedAt(this, r, c);
                if (net && net->getType() >= 0 && typeColour(net->getType()) == colour)
                    take(ARRANGE_FOR{r, c, net});
            }
    };

    if (kind == kKindBomb) {
        u->setboth(kPairWithUniversal);
        u->setSpecial(true);
        o->setboth(kPairWithUniversal);
        o->setSpecial(true);
        countSpecialEvent(SpecialEvent::UniversalWithBomb, at);
        ofColour(false, [&](const ARRANGE_FOR& rec) { s2.insert(rec); });
    } else if (isLineKind(kind)) {
        countSpecialEvent(SpecialEvent::UniversalWithLine, at);
        ofColour(true, [&](const ARRANGE_FOR& rec) {
            const int type = int(eng::lrand48() % 2 + 2) * typeBase + colour;
            rec.piece->setType(type);
            rec.piece->setdestType(type);
            s2.insert(rec);
            targets.insert(rec);
        });
        cues::play(cues::kUniversal);
        for (const ARRANGE_FOR& t : targets)
            specailAllAndOther(cellPoint(this, u->getRow(), u->getCol()), cellPoint(this, t.row, t.col));
        universalDelay = 1.0f;
    } else if (isUniversal(o)) {
        countSpecialEvent(SpecialEvent::UniversalPair, at);
        // Juice boxes are left alone, as by every other effect: clearing one
        // would only send it back to the top.
        for (int r = 0; r < maxRow; ++r)
            for (int c = 0; c < maxCol; ++c) {
                SpriteEx* p = pieceAt(this, r, c);
                if (p && p->isVisible() && !isJuice(p)) clearSet.insert({r, c, p});
            }
    } else if (o->getType() >= 0 && (o->getType() < typeBase || kind == kKindCountdown)) {
        countSpecialEvent(SpecialEvent::UniversalWithFruit, at);
        ofColour(true, [&](const ARRANGE_FOR& rec) {
            s2.insert(rec);
            targets.insert(rec);
        });
        cues::play(cues::kUniversal);
        for (const ARRANGE_FOR& t : targets)
            specailAllAndOther(cellPoint(this, u->getRow(), u->getCol()), cellPoint(this, t.row, t.col));
        universalDelay = flyTime;
    }

    std::set<ARRANGE_FOR> fire;
    for (const ARRANGE_FOR& rec : s2) {
        SpriteEx* p = rec.piece;
        if (isSpecialKind(p) && !p->getvisit()) {
            p->setvisit(true);
            fire.insert(rec);
        } else if (!targets.count(rec)) {
            clearSet.insert(rec);
        }
    }
    speRecursion(std::move(fire));
}
