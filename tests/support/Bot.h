// A deterministic player for soak tests: reads the board from the scene graph
// and lists the swaps worth trying, best first.
//
// Ranks: a pair of specials or a universal piece with a special (their
// combinations), then the universal piece with a fruit, then swaps that make
// a line of four or more (they create specials), then plain lines of three.
// Within a rank the list is rotated by `turn`, so successive moves do not all
// start in the same corner. The bot only proposes; the game decides, and a
// swap it refuses is played back, so callers try the next entry.
#pragma once

#include <vector>

class GameScene;

struct BotMove {
    int row, col, row2, col2;
    int rank;  // 3 combination, 2 universal or long line, 1 line of three
};

std::vector<BotMove> botMoves(const GameScene& g, int turn);

// Swaps the game should play back, to exercise the swap-back path: a juice
// box with its neighbours (the universal piece first), then the first swap
// of two fruits that makes no line. At most `limit` of them, rank 0.
std::vector<BotMove> botProbes(const GameScene& g, int limit);
