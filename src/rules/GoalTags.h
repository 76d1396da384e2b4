// Tags and pictures shared by the goal code: the start banner, the head-up
// goal row on the top bar, its icons and count labels.
#pragma once

#include <string>

#include "platform/Engine.h"

class GameScene;
class Language;

namespace goals {

constexpr int kBannerTag = -112;     // child of the level layer, z 5
constexpr int kGoalRowTag = -601;    // child of the top bar, z 4
constexpr int kFirstIconTag = -118;  // slot k (0..5) is kFirstIconTag - k
constexpr int kSlots = 6;
constexpr int kPulseTag = 7;
constexpr const char* kTick = "Contion_right.png";
constexpr const char* kScoreIcon = "Contion_score.png";
constexpr const char* kCueJuice = "sound/013.mp3";

inline int iconTag(int slot) {
    return kFirstIconTag - slot;
}

// The head-up goal row, or nullptr while the top bar or the row is missing.
eng::Node* goalRow(const GameScene* s);
// Lays the icons of the slots in use into `row` and centres them; labels
// of counts already at 0 show the tick when `tickDone`.
void layIconRow(GameScene* s, eng::Node* row, bool tickDone);
// The label shows the tick from now on: digits go, it moves 5 right and is
// marked "right" so that no count is drawn on it again.
void showTick(Language* label);

}  // namespace goals
