/*
 * Answers each question about a level by reading the scene at the moment of the call, so two calls
 * around a step of the game can differ. Each accessor tests the pointer first and falls back to a
 * neutral value. goalCounts() is built on goalCount(), and dialogKind() on dialogName(), so they
 * inherit that handling of a missing scene.
 */
#include "kit/SessionView.h"

#include "board/GameScene.h"
#include "board/GoalKind.h"
#include "kit/BoardDump.h"
#include "rules/DialogSupport.h"

int SessionView::level() const {
    return scene_ ? scene_->levelNumber : 0;
}
int SessionView::score() const {
    return scene_ ? scene_->score : 0;
}
int SessionView::stars() const {
    return scene_ ? scene_->starCount : 0;
}
int SessionView::left() const {
    return scene_ ? scene_->getStepTime() : 0;
}
bool SessionView::countsMoves() const {
    return scene_ && scene_->getStepOrTime();
}
// A slot outside 0..5 and a missing scene both give kNoGoal, so goalCounts() has six entries even
// with no scene.
int SessionView::goalCount(int slot) const {
    if (!scene_ || slot < 0 || slot >= 6) return kNoGoal;
    return scene_->goalCount[slot];
}
std::vector<int> SessionView::goalCounts() const {
    std::vector<int> out;
    for (int slot = 0; slot < 6; ++slot) out.push_back(goalCount(slot));
    return out;
}
bool SessionView::goalReached() const {
    return scene_ && scene_->goalReached;
}
bool SessionView::over() const {
    return scene_ && scene_->getOver();
}
bool SessionView::resultShown() const {
    return scene_ && scene_->resultShown;
}
bool SessionView::started() const {
    return scene_ && scene_->gameStarted;
}
bool SessionView::touchLocked() const {
    return scene_ && scene_->touchLocked;
}
bool SessionView::busy() const {
    return scene_ && scene_->boardBusy;
}
bool SessionView::propArmed() const {
    return scene_ && scene_->propArmed;
}
bool SessionView::tutorialPending() const {
    return scene_ && scene_->leadActive;
}
bool SessionView::tutorialStepShowing() const {
    return scene_ && scene_->leadStepActive;
}

std::string SessionView::board() const {
    if (!scene_) return "";
    std::string out;
    for (const std::string& row : boardRows(*scene_)) {
        if (!out.empty()) out += '\n';
        out += row;
    }
    return out;
}

std::string SessionView::dialogName() const {
    return scene_ ? dialogs::levelDialogName(scene_) : "";
}

// Names are matched exactly as spelled here, so a dialog class under another name falls through to
// the last line and is returned unchanged.
std::string SessionView::dialogKind() const {
    std::string name = dialogName();
    if (name == "SucessLayer") return "won";
    if (name == "GameOverLayer") return "lost";
    if (name == "NoMovesLayer") return "outOfMoves";
    if (name == "PauseLayer") return "pause";
    return name;
}
