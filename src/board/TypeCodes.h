// Piece type codes and the predicates over them, one name per code.
//
// A fruit's code is colour (0..5) + kTypeBase × kind (0 plain, 1 bomb,
// 2 horizontal, 3 vertical line blaster, 4 countdown); the other codes are
// fixed negative numbers. Integer division and remainder of a negative code
// give a kind <= 0 and a negative colour, which match no fruit.
#pragma once

class SpriteEx;

constexpr int kTypeBase = 6;          // codes per kind (the colours)
constexpr int kTypeBox = -100;        // box or fixed blocker (obstacle layer)
constexpr int kTypeIce = -103;        // ice sheet (ice layer)
constexpr int kTypeUniversal = -105;  // universal piece
constexpr int kTypeJuice1 = -106;     // juice box, first picture
constexpr int kTypeJuice2 = -107;     // juice box, second picture
// A special held by a special-with-special combination: it fires as a pair
// marker, sweeping rows and columns.
constexpr int kTypeTakenOver = -113;

constexpr int kKindPlain = 0;
constexpr int kKindBomb = 1;
constexpr int kKindHorizontal = 2;
constexpr int kKindVertical = 3;
constexpr int kKindCountdown = 4;

// A piece's effect kind (seteffectType) before an effect is registered.
constexpr int kNoEffect = -500;
// "No colour": off the board or an empty cell. (A code that is no fruit
// has a negative remainder of its own, which matches no colour either.)
constexpr int kNoColour = -1;
// A piece's countdown number (setisLife) when it is no countdown fruit.
constexpr int kNoCountdown = -1;
// A piece's destination code (setdestType) when no universal beam will turn it.
constexpr int kNoDestType = -1;
// The type code of the last juice box dropped, before the first.
constexpr int kNoJuiceBoxYet = -2;

// A node's layer class (setBarrierIce).
constexpr int kLayerPiece = 0;     // an ordinary piece
constexpr int kLayerIce = 1;       // an ice sheet
constexpr int kLayerObstacle = 2;  // a box, a fixed blocker or a netted fruit
// A box's strength (setbarrierLifeSef) counts 3 metal, 2 wood, 1 carton down
// to broken; a node that is no box (fixed blocker, netted fruit) has none.
constexpr int kBoxBroken = 0;
constexpr int kNotABox = -1;

// A piece's part in a swapped pair combination (setboth).
constexpr int kNoPair = 0;
constexpr int kPairWithUniversal = 1;  // the universal piece swapped with a special
constexpr int kPairOfSpecials = 2;     // two specials swapped together
// The cross a pair marker (kTypeTakenOver) sweeps (set1and1).
constexpr int kNoCross = -1;
constexpr int kCross = 0;      // two line blasters: one row and one column
constexpr int kWideCross = 1;  // a line blaster with a bomb: three rows and three columns

constexpr int typeKind(int type) {
    return type / kTypeBase;
}
constexpr int typeColour(int type) {
    return type % kTypeBase;
}
constexpr bool isJuice(int type) {
    return type == kTypeJuice1 || type == kTypeJuice2;
}
constexpr bool isUniversal(int type) {
    return type == kTypeUniversal;
}
// Bomb or line blaster (countdown fruits are not specials).
constexpr bool isSpecialKind(int type) {
    return typeKind(type) >= kKindBomb && typeKind(type) <= kKindVertical;
}
constexpr bool isLineKind(int kind) {
    return kind == kKindHorizontal || kind == kKindVertical;
}

// The same for a piece; a null piece is none of them (kind 0).
int typeKind(const SpriteEx* piece);
bool isJuice(const SpriteEx* piece);
bool isUniversal(const SpriteEx* piece);
bool isSpecialKind(const SpriteEx* piece);
