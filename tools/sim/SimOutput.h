// The simulator's JSON lines and the state it compares to tell whether the
// game took a move.
#pragma once

#include <string>
#include <vector>

class GameScene;

struct SimSnapshot {
    std::vector<std::string> board;
    int score = 0;
    int stepTime = 0;
    int touchCount = 0;
    bool selectionShown = false;
    // A drag is taken when the board, the score or the counter changed; a
    // tap also when it selected or deselected a piece.
    bool changedBy(const SimSnapshot& o, bool tap) const {
        if (board != o.board || score != o.score || stepTime != o.stepTime) return true;
        return tap && (touchCount != o.touchCount || selectionShown != o.selectionShown);
    }
};

SimSnapshot snapshotOf(const GameScene& g);
// The dialog the level opened: "won", "lost" or "outOfMoves"; "playing"
// while none is (or while the pause is) open.
std::string resultOf(const GameScene& g);
std::string startLine(const GameScene& g);
// `reshuffles`: reshuffles made since the previous line.
// After a button that left the level (for the map): the screen and the
// profile's coins and lives.
std::string screenLine(const std::string& move, bool accepted, const std::string& screen);
// frames: the frames the move took to come to rest, so a freeze shows.
std::string moveLine(const GameScene& g, const std::string& move, bool accepted, int reshuffles, int frames);
