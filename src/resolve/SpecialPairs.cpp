// Two specials swapped into each other.
//
//   bomb + bomb  : B blasts 5 x 5 now and again at the next cascade pass; A
//                  waits beside it (haveBomb) and goes with that second blast.
//   line + line  : B becomes a pair marker sweeping its row and column.
//   line + bomb  : B becomes a pair marker sweeping three rows and three columns.
// In the line pairs A is left to the match clear and does not fire.
#include "board/CellAccess.h"
#include "platform/Assert.h"

using namespace cells;

void GameScene::bothSpecialFruit(int tagA, int tagB) {
    SpriteEx* a = nodeAt(this, tagA);
    SpriteEx* b = nodeAt(this, tagB);
    // The swap's end found both pieces on these tags a moment ago.
    PT_ASSERT(a && b, "a swapped special is not on its cell");
    if (!a || !b) return;
    const int ka = typeKind(a), kb = typeKind(b);
    const bool lineA = isLineKind(ka), lineB = isLineKind(kb);

    if (ka == kKindBomb && kb == kKindBomb) {
        b->setbaseBoth(true);
        b->set5and5Bomb(true);
        b->setSpecial(true);
        b->setboth(kPairOfSpecials);
        a->setvisit(true);
        a->setSpecial(true);
        a->sethaveBomb(true);
        a->setboth(kPairOfSpecials);
    } else if (lineA && lineB) {
        b->setType(kTypeTakenOver);
        b->set1and1(kCross);
        a->setvisit(true);
    } else if ((lineA && kb == kKindBomb) || (ka == kKindBomb && lineB)) {
        b->setType(kTypeTakenOver);
        b->set1and1(kWideCross);
        a->setvisit(true);
    } else {
        eng::log("bothSpecialFruit: tags %d and %d are not a special pair", tagA, tagB);
        return;
    }

    std::set<ARRANGE_FOR> fire;
    for (SpriteEx* p : {a, b}) {
        const bool special = isSpecialKind(p) || p->getType() == kTypeTakenOver;
        if (special && !p->getvisit()) {
            p->setvisit(true);
            fire.insert({p->getRow(), p->getCol(), p});
        } else {
            clearSet.insert({p->getRow(), p->getCol(), p});
        }
    }
    speRecursion(std::move(fire));
}
