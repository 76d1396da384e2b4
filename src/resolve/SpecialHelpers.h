// Small lookups shared by the special-effect, dead-board and reshuffle code.
//
// Hazard: a piece hidden by an effect keeps its cell tag until the next fall
// step recycles it, so "a node at this tag" is not "a live piece here";
// callers that care test isVisible().
#pragma once

#include <string>

#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "platform/Engine.h"
#include "screens/AppDelegate.h"

namespace specials {

constexpr int kUniversal = -105;
constexpr int kJuiceA = -106;
constexpr int kJuiceB = -107;
constexpr int kPairMarker = -113;
constexpr int kIceLayer = 100;
constexpr int kObstacleLayer = 200;

inline bool isJuice(const SpriteEx* p) {
    return p && (p->getType() == kJuiceA || p->getType() == kJuiceB);
}
inline bool isUniversal(const SpriteEx* p) {
    return p && p->getType() == kUniversal;
}

// Kind of the type code: 1 bomb, 2 horizontal, 3 vertical, 4 countdown.
inline int typeKind(const SpriteEx* p, int typeBase) {
    return p ? p->getType() / typeBase : 0;
}
inline bool isSpecialKind(const SpriteEx* p, int typeBase) {
    int k = typeKind(p, typeBase);
    return k >= 1 && k <= 3;
}

inline SpriteEx* nodeAt(const GameScene* s, int tag) {
    if (!s->boardBatch) return nullptr;
    return dynamic_cast<SpriteEx*>(s->boardBatch->getChildByTag(tag));
}
inline SpriteEx* pieceAt(const GameScene* s, int row, int col) {
    if (row < 0 || col < 0 || row >= s->maxRow || col >= s->maxCol) return nullptr;
    return nodeAt(s, col + row * s->maxCol);
}
inline SpriteEx* obstacleAt(const GameScene* s, int row, int col) {
    if (row < 0 || col < 0 || row >= s->maxRow || col >= s->maxCol) return nullptr;
    return nodeAt(s, col + row * s->maxCol + kObstacleLayer);
}
// A fruit held by a net in the obstacle layer.
inline SpriteEx* nettedAt(const GameScene* s, int row, int col) {
    SpriteEx* o = obstacleAt(s, row, col);
    return (o && o->getBothBarrAndCustom()) ? o : nullptr;
}

inline eng::Vec2 cellPoint(const GameScene* s, int row, int col) {
    return eng::Vec2(s->boardOriginX + 52.0f * float(col) + 26.0f,
                     s->boardOriginY - (52.0f * float(row) + 26.0f));
}
// Inverse of cellPoint for a point anywhere inside the cell's column band.
inline void cellOf(const GameScene* s, const eng::Vec2& p, int& row, int& col) {
    col = int((p.x - s->boardOriginX - 26.0f) / 52.0f);
    row = int((s->boardOriginY - p.y) / 52.0f);
}

inline bool soundEffectsOn() {
    auto* app = dynamic_cast<AppDelegate*>(eng::Application::getInstance());
    return !app || app->soundOn;
}
inline void playCue(const char* file) {
    if (soundEffectsOn()) eng::SimpleAudioEngine::getInstance()->playEffect(file);
}

constexpr const char* kCueSplash = "sound/012.mp3";
constexpr const char* kCueBomb = "sound/010.mp3";
constexpr const char* kCueUniversal = "sound/014.mp3";
constexpr const char* kCueLayerOpenClose = "sound/004.mp3";

}  // namespace specials
