// Pieces the level dialogs share: the level under a dialog, the dialog open
// on a level, the map's move-on flags and the level's timers.
#pragma once

#include <string>

#include "platform/Engine.h"

class GameScene;
class ModalLayer;

namespace dialogs {

// The level a dialog was added to, or nullptr.
GameScene* levelOf(const eng::Node* dialog);
// The dialog at the level's dialog tag (10086), or nullptr.
ModalLayer* levelDialog(const GameScene* level);
// Its class name ("PauseLayer", ...), "" when none is open.
std::string levelDialogName(const GameScene* level);

// After a win or a paid skip of `level`: the map is to move on to the next
// level (the profile's BoardGo, GoNext, NextLevel, IsGoSef and its
// CURRENTFORPAGE element).
void prepareMoveOn(int level);

// The seconds tick (timed levels with seconds left and no result yet) and
// the hint timer run again after a dialog that stopped them has closed.
void restartLevelTimers(GameScene* level);

}  // namespace dialogs
