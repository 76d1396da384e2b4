// Shared by the goal code: the head-up goal row on the top bar, its icons
// and count labels (tags in board/Tags.h).
#pragma once

#include <string>

#include "board/Tags.h"
#include "platform/Engine.h"

class GameScene;
class Language;

namespace goals {

constexpr int kSlots = 6;
constexpr const char* kTick = "Contion_right.png";
constexpr const char* kScoreIcon = "Contion_score.png";

inline int iconTag(int slot) {
    return tags::kFirstGoalIcon - slot;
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
