// The level's open dialog as the level-end tests name it.
#pragma once

#include <string>

#include "rules/DialogSupport.h"

// "won", "lost", "outOfMoves", "pause", "" for none, else the class name.
inline std::string dialogKind(const GameScene* g) {
    const std::string name = dialogs::levelDialogName(g);
    if (name == "SucessLayer") return "won";
    if (name == "GameOverLayer") return "lost";
    if (name == "NoMovesLayer") return "outOfMoves";
    if (name == "PauseLayer") return "pause";
    return name;
}
