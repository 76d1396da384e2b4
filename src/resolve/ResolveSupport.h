// Small lookups and cues shared by the resolve/ files (swaps, matches,
// cascade, clearing, gravity). Board state lives in boardBatch: every lookup
// here may find nothing, and callers must treat a null piece as "no piece".
#pragma once

#include <set>
#include <string>

#include "board/BoardHelpers.h"
#include "board/GameScene.h"
#include "board/SpriteEx.h"

namespace resolve {

// Sound cues of the move loop (package files).
inline constexpr const char* kCueThree = "sound/016.mp3";
inline constexpr const char* kCueFour = "sound/017.mp3";
inline constexpr const char* kCueFive = "sound/018.mp3";
inline constexpr const char* kCueFiveMore = "sound/019.mp3";
inline constexpr const char* kCueMoveError = "sound/020.mp3";
inline constexpr const char* kCueDown = "sound/009.mp3";
inline constexpr const char* kCueIce = "sound/011.mp3";
inline constexpr const char* kCueBarrier = "sound/015.mp3";

// Plays a cue when the application's sound switch is on (no application
// object, as in headless tests, counts as on).
void playCue(const char* file);

inline SpriteEx* nodeAt(const GameScene* scene, int tag) {
    if (!scene->boardBatch) return nullptr;
    return dynamic_cast<SpriteEx*>(scene->boardBatch->getChildByTag(tag));
}
inline bool inBoard(const GameScene* s, int row, int col) {
    return row >= 0 && col >= 0 && row < s->maxRow && col < s->maxCol;
}
inline int cellTag(const GameScene* s, int row, int col) {
    return col + row * s->maxCol;
}
// Piece layer, ice layer and obstacle layer of a cell; null outside the board.
inline SpriteEx* pieceAt(const GameScene* s, int row, int col) {
    return inBoard(s, row, col) ? nodeAt(s, cellTag(s, row, col)) : nullptr;
}
inline SpriteEx* iceAt(const GameScene* s, int row, int col) {
    return inBoard(s, row, col) ? nodeAt(s, cellTag(s, row, col) + kIceTagOffset) : nullptr;
}
inline SpriteEx* obstacleAt(const GameScene* s, int row, int col) {
    return inBoard(s, row, col) ? nodeAt(s, cellTag(s, row, col) + kObstacleTagOffset) : nullptr;
}

inline bool isJuice(int type) {
    return type == kTypeJuice1 || type == kTypeJuice2;
}
inline int kindOf(const GameScene* s, int type) {
    return type / s->typeBase;
}
inline bool isSpecialKind(const GameScene* s, int type) {
    int k = type / s->typeBase;
    return k >= 1 && k <= 3;
}
inline int colourOf(const GameScene* s, int type) {
    return type % s->typeBase;
}

// Where a cell's nodes stand (middle of its bottom edge) and its centre.
inline eng::Vec2 cellPoint(const GameScene* s, int row, int col) {
    return eng::Vec2(s->boardOriginX + 52 * col + 26, s->boardOriginY - (52 * row + 26));
}
inline eng::Vec2 cellCentre(const GameScene* s, int row, int col) {
    return eng::Vec2(s->boardOriginX + 52 * col + 26, s->boardOriginY - 52 * row);
}
inline float parkingY(const GameScene* s) {
    return s->boardOriginY + 494;
}

// A piece is idle when it runs nothing but its landing bounce (tag 100)
// and/or its shimmer (tag 200).
bool isIdle(const SpriteEx* piece);

// The pieces of a match or blast: specials not yet in a chain (and pieces
// already carrying an effect) go to the special chain, the rest to clearSet.
void chainSpecialsClearRest(GameScene* s, const std::set<ARRANGE_FOR>& cells);

}  // namespace resolve
