// Cell look-ups and the one cell geometry, for board/, resolve/ and rules/.
//
// A cell's piece is the node tagged cellTag(row, col) in boardBatch; its ice
// and obstacle layers add kIceTagOffset and kObstacleTagOffset. Every look-up
// may find nothing: callers treat a null piece as "no piece".
//
// Hazard: a piece hidden by an effect keeps its cell tag until the next fall
// step recycles it, so "a node at this tag" is not "a live piece here";
// callers that care test isVisible().
#pragma once

#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "board/TypeCodes.h"
#include "platform/Assert.h"

// Layer offsets added to a cell's tag.
constexpr int kIceTagOffset = 100;
constexpr int kObstacleTagOffset = 200;
// Side of a cell in design points.
constexpr float kCellSize = 52;
// How far above the board (and left of it, for cleared pieces) parked
// pieces wait, out of sight.
constexpr float kParkingDistance = 494;

namespace cells {

inline bool inBoard(const GameScene* s, int row, int col) {
    return row >= 0 && col >= 0 && row < s->maxRow && col < s->maxCol;
}
// The cell's tag in boardBatch (its index, row by row).
inline int cellTag(const GameScene* s, int row, int col) {
    return col + row * s->maxCol;
}
inline bool isCellTag(const GameScene* s, int tag) {
    return tag >= 0 && tag < s->maxRow * s->maxCol;
}

inline SpriteEx* nodeAt(const GameScene* s, int tag) {
    if (!s->boardBatch) return nullptr;
    return asPiece(s->boardBatch->getChildByTag(tag));
}
// Piece layer, ice layer and obstacle layer of a cell; null outside the board.
inline SpriteEx* pieceAt(const GameScene* s, int row, int col) {
    if (!inBoard(s, row, col)) return nullptr;
    SpriteEx* p = nodeAt(s, cellTag(s, row, col));
    PT_ASSERT(!p || (p->getRow() == row && p->getCol() == col), "a piece is not on the cell its tag names");
    return p;
}
inline SpriteEx* iceAt(const GameScene* s, int row, int col) {
    return inBoard(s, row, col) ? nodeAt(s, cellTag(s, row, col) + kIceTagOffset) : nullptr;
}
inline SpriteEx* obstacleAt(const GameScene* s, int row, int col) {
    return inBoard(s, row, col) ? nodeAt(s, cellTag(s, row, col) + kObstacleTagOffset) : nullptr;
}
// A fruit held by a net in the obstacle layer.
inline SpriteEx* nettedAt(const GameScene* s, int row, int col) {
    SpriteEx* o = obstacleAt(s, row, col);
    return (o && o->getBothBarrAndCustom()) ? o : nullptr;
}

// The portal whose entry is this cell, or null.
inline const DoorRecord* portalAt(const GameScene* s, int row, int col) {
    for (const DoorRecord& d : s->doorList) {
        if (d.entryRow == row && d.entryCol == col) return &d;
    }
    return nullptr;
}

// Where a cell's nodes stand (middle of its bottom edge; anchor (0.5, 0)).
inline eng::Vec2 cellPoint(const GameScene* s, int row, int col) {
    return eng::Vec2(s->boardOriginX + kCellSize * col + kCellSize / 2,
                     s->boardOriginY - (kCellSize * row + kCellSize / 2));
}
// The cell's centre.
inline eng::Vec2 cellCentre(const GameScene* s, int row, int col) {
    return eng::Vec2(s->boardOriginX + kCellSize * col + kCellSize / 2, s->boardOriginY - kCellSize * row);
}
// The cell whose point is p (the inverse of cellPoint; a point inside the
// cell's column band and above its point by less than a cell names it too).
// Outside the board the numbers are outside 0..max-1 or truncated to 0.
inline void cellOfPoint(const GameScene* s, const eng::Vec2& p, int& row, int& col) {
    col = int((p.x - s->boardOriginX - kCellSize / 2) / kCellSize);
    row = int((s->boardOriginY - p.y) / kCellSize);
}
// A piece is idle when it runs nothing but its landing bounce and/or its
// shimmer.
bool isIdle(const SpriteEx* piece);

// Where refill pieces wait above the board, out of sight.
inline float parkingY(const GameScene* s) {
    return s->boardOriginY + kParkingDistance;
}

}  // namespace cells
