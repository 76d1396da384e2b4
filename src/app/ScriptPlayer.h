// Plays a parsed script one frame at a time: instant commands (touches,
// keys, shots) go out before the frame they precede, and wait, drag and
// frame commands decide how many frames run and how long each is.
#pragma once

#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/Event.h"

class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    virtual void scriptTouch(eng::EventDispatcher::TouchPhase phase, int id, const eng::Vec2& p) = 0;
    virtual void scriptKey(eng::KeyCode code, bool pressed) = 0;
    virtual void scriptShot(const std::string& file) = 0;
    virtual void scriptBackground() = 0;
    virtual void scriptForeground() = 0;
    virtual void scriptBuy(int pack) = 0;
    // Where a touch lands on the centre of the running level's cell, in the
    // script's design points; false with the reason when there is no such cell.
    virtual bool scriptCellCentre(int row, int col, eng::Vec2& at, std::string& why) = 0;
};

class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptCommand> commands);

    bool hasSeed() const { return hasSeed_; }
    long getSeed() const { return seed_; }
    bool hasClock() const { return hasClock_; }
    double getClock() const { return clock_; }
    int getLevel() const { return level_; }  // 0 when the script names none

    enum class Step { Frame, Quit };
    // Runs the commands due before the next frame. liveDt is the step the
    // loop would take; frameDt receives the step to take (a recorded frame
    // keeps its own). Quit at "quit" or at the end of the script.
    Step next(ScriptTarget& target, float liveDt, float& frameDt);
    // Line of the command being played (0 when none).
    int getLine() const;
    // Why the script stopped early ("line N: ..."), empty when it did not.
    const std::string& getError() const { return error_; }

private:
    std::vector<ScriptCommand> commands_;
    std::size_t index_ = 0;
    bool hasSeed_ = false, hasClock_ = false;
    long seed_ = 0;
    int level_ = 0;
    double clock_ = 0;
    std::string error_;
    // State of the wait or drag in progress.
    bool inProgress_ = false;
    double remaining_ = 0;
    int dragFrame_ = 0, dragFrames_ = 0;
};
