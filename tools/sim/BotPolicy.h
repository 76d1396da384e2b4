// The bot's choice of move. It lists every swap the game can take (two
// neighbours that make a line, two special pieces, the universal piece with
// a fruit or a special), plays each one on a copy of the running game made
// with fork() (the real outcome: the same cascade, refill and random draws
// the game would make), and keeps the swap whose outcome is worth most:
// a win, then the goal progress, then what helps later (special pieces,
// juice boxes lower down, countdown fruits cleared), then the score.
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
