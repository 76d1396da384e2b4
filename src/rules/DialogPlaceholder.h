// LevelDialogPlaceholder: stands in for the level dialogs (pause, out of
// moves, won, lost) until they are built. It sits where a dialog would (tag
// 10086, z 5 on the level layer), swallows every touch and records which
// dialog was asked for, so tests and the simulator can read the result.
// A tap on the pause stand-in closes it and restarts the level's timers, as
// the pause dialog's close button will.
#pragma once

#include <string>

#include "platform/Engine.h"

class GameScene;

class LevelDialogPlaceholder : public eng::Layer {
public:
    static LevelDialogPlaceholder* create(const std::string& kind);
    bool init(const std::string& kind);

    const std::string& getKind() const { return kind_; }
    // Removes the stand-in; a pause one restarts the hint and seconds timers.
    void close();

    // The kind of the dialog open on the level ("outOfMoves", "won", "lost",
    // "pause"), "" when none.
    static std::string kindOf(const GameScene* level);
    // Opens a stand-in of that kind unless one of the same kind is open
    // already; returns the one open. Another kind open is replaced.
    static LevelDialogPlaceholder* open(GameScene* level, const std::string& kind);

protected:
    LevelDialogPlaceholder() = default;

private:
    std::string kind_;
};
