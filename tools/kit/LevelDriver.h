// Plays one level session on the headless backend, driving it only through
// synthesized touches, as a player would. The simulator and the tests use it.
//
// start() makes a fresh data directory (the level files and the profile),
// loads the two sprite sheets, creates the profile and runs
// GameScene::createScene; stop() (or the destructor) ends the director,
// frees the profile and removes the directory.
//
// Hazard: the engine and the profile are process-wide; only one driver may
// run at a time.
#pragma once

#include <iosfwd>
#include <string>

#include "board/BoardPreset.h"
#include "kit/SessionView.h"
#include "platform/Geometry.h"

class GameScene;
class SpriteEx;

struct LevelDriverOptions {
    int level = 1;
    std::string packageRoot;  // holds fruit.plist, levelFuit.plist, gamescene/, xml/
    std::string levelsDir;    // "" : packageRoot + "/xml"
    std::string levelFile;    // when set, copied in as the level's file instead
    // "" : packageRoot + "/PermanentData.xml", as a new player has it. Read as
    // plain XML to switch the tutorials off; a scrambled profile needs
    // keepTutorials (copied as it is).
    std::string profileFile;
    bool keepTutorials = true;  // false: every LEAD flag becomes "false"
    double clockStart = 1;      // the fixed clock, in seconds
    BoardPreset preset;
    // When set, board tokens one row a line ("?" leaves a cell to the deal),
    // read over preset.
    std::string layout;
    bool props[3] = {false, false, false};
    bool waitForStart = true;   // false: start() returns once the board is built
    int startFrames = 60 * 60;  // give-up limit while waiting for play to start
};

// Why stepUntilIdle stopped. Only Idle means the board takes the next move;
// DialogOpen and Quiet mean the level has ended or waits for an answer
// (touches stay locked), Timeout that it came to rest not at all.
enum class Rest { Idle, DialogOpen, Quiet, Timeout };
const char* restName(Rest r);
std::ostream& operator<<(std::ostream& out, Rest r);

class LevelDriver {
public:
    LevelDriver() = default;
    LevelDriver(const LevelDriver&) = delete;
    LevelDriver& operator=(const LevelDriver&) = delete;
    ~LevelDriver();

    // False with `error` when the set-up fails (a missing file, a refused
    // level); the session may still exist then (scene() shows what it built).
    bool start(const LevelDriverOptions& o, std::string& error);
    void stop();

    GameScene* scene() const;
    SessionView session() const { return SessionView(scene()); }
    const std::string& dataDir() const { return dataDir_; }

    // Design points of the cell's centre, as a touch would land.
    eng::Vec2 cellCenter(int row, int col) const;
    void drag(int row, int col, int row2, int col2);
    void tap(int row, int col);

    // Play has begun, the board is still and takes touches (no pre-level
    // props still flying in).
    bool isIdle() const;
    // A level dialog is open, or nothing has moved for three seconds while
    // touches stay locked: the level has ended (or waits for the player's
    // answer to an offer).
    bool hasSettled() const;
    bool waitUntilIdle(int maxFrames = 60 * 60);
    // Steps until idle or settled and says which came first.
    Rest stepUntilIdle(int maxFrames = 60 * 300);

    SpriteEx* pieceAt(int row, int col) const;
    SpriteEx* obstacleAt(int row, int col) const;
    SpriteEx* iceAt(int row, int col) const;
    std::string boardString() const;  // rows joined by '\n'

private:
    bool boardQuiet() const;
    Rest rest() const;  // Timeout: neither idle nor settled yet

    std::string dataDir_;
    bool running_ = false;
    int quietFrames_ = 0;
};
