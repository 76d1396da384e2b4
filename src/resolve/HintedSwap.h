// The swap the last possible-move check hints at, as a drag from one cell to
// its neighbour: what a player reading the blinking cells would play. The
// simulator's "hint" move, the bot, the tests and the web page's hook ask
// this one rule.
#pragma once

class GameScene;

// The hinted piece (r1, c1) and the neighbour it swaps with (r2, c2): for a
// line, the neighbour in line with the two other hinted cells; for a pair
// of specials or the universal piece, the second hinted cell. False when the
// check found no move (or none has run yet).
bool hintedSwap(const GameScene& g, int& r1, int& c1, int& r2, int& c2);

// The same rule over a fresh possible-move check of the board as it is now.
// The game's own record of its last check (the tip tags the hint blinks) is
// left as it was. That record can lag behind the board: a move that uses up
// the last move ends without a check, so after five more moves it still
// names the board from before that move.
bool currentSwap(GameScene& g, int& r1, int& c1, int& r2, int& c2);
