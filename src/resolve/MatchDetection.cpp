// Match detection at the end of a swap and the special piece it earns.
//
//   isCanCombining  arms through the swapped piece, classification, points
//   isSpe           registers a special piece's own effect when it matches
//   getMindderCol   the cell where a match's points are shown
#include <vector>

#include "board/BoardHelpers.h"
#include "board/CellAccess.h"
#include "board/Cues.h"
#include "board/Tags.h"
#include "resolve/MatchShape.h"
#include "resolve/SpecialChain.h"

using namespace cells;

namespace {

// The node that takes part in a line at a cell: the piece, or else a netted fruit.
// A countdown fruit that becomes a special is no longer counted down: its
// number would stay on the new piece for good.
void dropCountdown(SpriteEx* p) {
    if (p->getisLife() == kNoCountdown) return;
    p->removeChildByTag(tags::kCountdownDigits, true);
    p->setisLife(kNoCountdown);
}

SpriteEx* lineMemberAt(const GameScene* s, int row, int col) {
    if (SpriteEx* p = pieceAt(s, row, col)) return p;
    SpriteEx* o = obstacleAt(s, row, col);
    return (o && o->getBothBarrAndCustom()) ? o : nullptr;
}

}  // namespace

bool GameScene::isCanCombining(int otherTag, int tag) {
    SpriteEx* p = nodeAt(this, tag);
    if (!p || maxCol <= 0) return false;
    if (isJuice(p->getType())) return false;

    const int row = p->getRow(), col = p->getCol();
    const int colour = typeColour(p->getType());
    // Walks stop at the partner's cell so the two swapped pieces never count
    // for each other's line.
    resolve::Arms arms = resolve::walkArms(this, row, col, [&](int r, int c) -> SpriteEx* {
        if (cellTag(this, r, c) == otherTag) return nullptr;
        SpriteEx* n = lineMemberAt(this, r, c);
        return (n && typeColour(n->getType()) == colour) ? n : nullptr;
    });
    const int hc = int(arms.h.size()), vc = int(arms.v.size());
    const resolve::MatchKind kind = resolve::classifyArms(arms);
    if (kind.shape == resolve::MatchShape::None) return false;
    const std::vector<ARRANGE_FOR>& h = arms.h;
    const std::vector<ARRANGE_FOR>& v = arms.v;

    bool makeSpecial = kind.shape != resolve::MatchShape::Three;
    int newType = 0;
    std::string picture;
    const char* cue = nullptr;
    if (!makeSpecial) {
        cues::play(cues::kThree);
    } else if (kind.universal) {
        newType = kTypeUniversal;
        picture = "universalFruit.png";
        cue = cues::kFiveMore;
    } else if (kind.shape == resolve::MatchShape::Cross) {
        accordingTypeToMoreType(colour, 0, newType, picture);
        cue = cues::kFive;
    } else {
        // Four along the row give the vertical blaster, four along the column the horizontal one.
        accordingTypeToMoreType(colour, kind.shape == resolve::MatchShape::RowLine ? 2 : 1, newType, picture);
        cue = cues::kFour;
    }

    const bool passBomb = isSpe(p, makeSpecial);
    const long r = eng::lrand48() % long(hc + vc);

    std::set<ARRANGE_FOR> kept(h.begin(), h.end());
    kept.insert(v.begin(), v.end());
    if (passBomb) {
        // A bomb swapped into a special-earning shape fires and hands the new
        // special, always a bomb, to a random other member.
        auto it = kept.begin();
        for (long i = 0; i < r && it != kept.end(); ++i) ++it;
        if (it != kept.end() && it->piece) {
            SpriteEx* m = it->piece;
            int bombType = m->getType();
            std::string bombPicture;
            accordingTypeToMoreType(typeColour(m->getType()), 0, bombType, bombPicture);
            if (!bombPicture.empty()) {
                m->setSpriteFrameEx(bombPicture, bombType);
                m->setSpeAnimation(bombPicture);
                dropCountdown(m);
            }
            m->setSpecial(true);
            m->setvisit(true);
        }
    }
    std::set<ARRANGE_FOR> whole = kept;

    if (makeSpecial && !picture.empty()) {
        p->setvisit(true);
        p->setSpecial(true);
        p->setSpriteFrameEx(picture, newType);
        p->setSpeAnimation(picture);
        dropCountdown(p);
        if (cue) cues::play(cue);
    }

    whole.insert({row, col, p});
    resolve::chainSpecialsClearRest(this, whole);

    std::vector<ARRANGE_FOR> m(h.begin(), h.end());
    m.insert(m.end(), v.begin(), v.end());
    rowAndCol at = getMindderCol(m, p);
    if (at.row != kNoRowOrCol && at.col != kNoRowOrCol && !isInSpecialRemove(at.row, at.col)) {
        m.push_back({row, col, p});
        for (ARRANGE_FOR& e : m) {
            if (e.piece) e.piece->setCalculatorScore(true);
        }
        const int worth = getBackScore(at.row, at.col, false);
        scoreAction(worth, cellCentre(this, at.row, at.col));
        addScore(worth, ScoreReason::Match);
    }
    return true;
}

bool GameScene::isSpe(SpriteEx* piece, bool& makeSpecial) {
    if (!piece) return false;
    int kind = typeKind(piece->getType());
    if (kind < kKindBomb || kind > kKindVertical || piece->getishavSpe()) return false;
    piece->setishavSpe(true);
    piece->seteffectType(kind);
    piece->setvisit(false);
    if (kind != kKindBomb) return false;
    // A bomb stays on the board after this first blast.
    piece->sethaveBomb(true);
    piece->setSpecial(true);
    if (makeSpecial) {
        makeSpecial = false;
        return true;
    }
    return false;
}

bool GameScene::isInSpecialRemove(int row, int col) {
    if (SpriteEx* p = pieceAt(this, row, col)) return p->getspecialRemove();
    if (SpriteEx* o = obstacleAt(this, row, col)) return o->getBothBarrAndCustom();
    return false;
}

rowAndCol GameScene::getMindderCol(const std::vector<ARRANGE_FOR>& cells, SpriteEx* piece) {
    if (!piece) return {kNoRowOrCol, kNoRowOrCol};
    if (piece->getSpecial()) {
        if (piece->getspecialRemove()) return {kNoRowOrCol, kNoRowOrCol};
        return {piece->getRow(), piece->getCol()};
    }
    int rows = piece->getRow(), cols = piece->getCol();
    for (const ARRANGE_FOR& e : cells) {
        rows += e.row;
        cols += e.col;
    }
    int n = int(cells.size()) + 1;
    return {rows / n, cols / n};
}
