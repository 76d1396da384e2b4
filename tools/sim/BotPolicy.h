// The bot's choice of move. It lists every swap the game can take (two
// neighbours that make a line, two special pieces, the universal piece with
// a fruit or a special), plays each one out on the running game (the real
// outcome: the same cascade, refill and random draws the game would make)
// and rolls the process's memory back after it (MemoryCheckpoint.h), and
// keeps the swap whose outcome is worth most: a win, then the goal
// progress, then what helps later (special pieces, juice boxes lower down,
// countdown fruits cleared), then the score. Where the memory cannot be
// copied (sanitizer builds, valgrind), or with PT_LOOKAHEAD_FORK set in the
// environment, each candidate is played in a child made with fork()
// instead; both choose the same moves.
#pragma once

#include <vector>

class GameScene;
class LevelDriver;

struct BotSwap {
    int row, col, row2, col2;
};

std::vector<BotSwap> legalSwaps(const GameScene& g);

// Plays the swap and steps until the board takes touches again or the level
// has ended. `goalsMetLeft` gets the moves (or seconds) left at the moment
// the goals were first met, when that happens during this move. False when
// the game neither became idle nor settled (a hang).
bool playSwap(LevelDriver& d, const BotSwap& s, int* goalsMetLeft);

// Index of the best swap of `swaps`, or -1 when the game refused them all.
int chooseSwap(LevelDriver& d, const std::vector<BotSwap>& swaps);
