// Handing the pieces of a match or blast to the special chain.
#pragma once

#include <set>

#include "board/CellRecords.h"

class GameScene;

namespace resolve {

// Specials not yet in a chain (and pieces already carrying an effect) go to
// the special chain, the rest to clearSet.
void chainSpecialsClearRest(GameScene* s, const std::set<ARRANGE_FOR>& cells);

}  // namespace resolve
