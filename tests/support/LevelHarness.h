// A level played through touches, for tests: a fresh data directory with the
// level file(s) and the installed profile (tutorials on, as a new player has
// them, unless a test switches them off), the
// headless engine at 480x720 with a fixed clock, and helpers to act on cells
// and read the board back.
//
//     LevelHarness h;
//     ASSERT_TRUE(h.start(3)) << h.error();
//     h.drag(4, 2, 4, 3);
//     ASSERT_EQ(h.stepUntilIdle(), Rest::Idle);
//     EXPECT_EQ(h.boardString(), "...");
//
// Only one harness may run at a time (the engine and the profile are
// process-wide). The destructor tears everything down.
#pragma once

#include <string>

#include "kit/LevelDriver.h"

class GameScene;
class SpriteEx;

class LevelHarness {
public:
    // packageRoot "" takes the assets directory.
    using Options = LevelDriverOptions;

    bool start(int level);
    bool start(const Options& o);
    void stop() { driver_.stop(); }
    const std::string& error() const { return error_; }

    GameScene* scene() const { return driver_.scene(); }
    SessionView session() const { return driver_.session(); }
    LevelDriver& driver() { return driver_; }

    eng::Vec2 cellCenter(int row, int col) const { return driver_.cellCenter(row, col); }
    void drag(int r1, int c1, int r2, int c2) { driver_.drag(r1, c1, r2, c2); }
    void tap(int row, int col) { driver_.tap(row, col); }
    Rest stepUntilIdle(int maxFrames = 60 * 300) { return driver_.stepUntilIdle(maxFrames); }
    bool isIdle() const { return driver_.isIdle(); }

    SpriteEx* pieceAt(int row, int col) const { return driver_.pieceAt(row, col); }
    SpriteEx* obstacleAt(int row, int col) const { return driver_.obstacleAt(row, col); }
    SpriteEx* iceAt(int row, int col) const { return driver_.iceAt(row, col); }
    std::string boardString() const { return driver_.boardString(); }

private:
    LevelDriver driver_;
    std::string error_;
};

// PT_FIXTURES_DIR + "/" + name.
std::string fixturePath(const std::string& name);
