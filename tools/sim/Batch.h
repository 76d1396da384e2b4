// Many games in one process, and many such processes at once.
//
// playBotGame plays one level to its end with the bot (BotPolicy.h) through
// the same touch path as `plumtwist-sim play`, starting and stopping the
// level session in this process: a batch never pays a process start per
// game. runForked spreads numbered tasks over worker processes made with
// fork(): the engine and the profile are process-wide singletons, so
// parallel games need processes, never threads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/LevelDriver.h"

struct BotGameOptions {
    // The level, the package and the levels directory; clockStart is the
    // game's seed (the deal, the refills, the reshuffles), a whole number.
    // The bot plays with the tutorials off, whatever keepTutorials says.
    LevelDriverOptions driver;
    int maxMoves = 400;        // a game longer than this is reported as hung
    bool stopAtGoals = false;  // end the game when the goals are met (no bonus, no stars)
};

struct BotGameResult {
    int level = 0;
    long seed = 0;
    std::string result;  // "won", "lost", "outOfMoves", "hung" or "error"
    int stars = 0;
    int score = 0;
    int left = 0;  // moves or seconds left when the goals were met (0 unless won)
    // Moves played (or seconds passed) when the goals were met, -1 if never.
    // The bot's play does not depend on the limit, so a run with a larger
    // limit tells how the level would go with any smaller one.
    int needed = -1;
    int moves = 0;
    int reshuffles = 0;
    bool timed = false;
    std::string note;  // what hung or failed

    std::string toLine() const;  // one line, no newline inside
    static bool fromLine(const std::string& line, BotGameResult& out);
};

BotGameResult playBotGame(const BotGameOptions& o);

// Runs fn(0) .. fn(tasks - 1) in `jobs` worker processes (1: in this
// process), handing out tasks one at a time as workers finish; done(task,
// line) runs in this process, in completion order. fn's line must not hold
// a newline. A worker that dies is reported as the line "died".
void runForked(int tasks, int jobs, const std::function<std::string(int)>& fn,
               const std::function<void(int, const std::string&)>& done);

// The JSON summary of a level's games: win rate, stars, score and moves
// (or seconds) left with their spread, reshuffles, hangs.
std::string summaryJson(int level, const std::vector<BotGameResult>& games);
