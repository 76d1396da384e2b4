// Chosen pieces for one level session, laid before the deal, which skips
// those cells as it skips a tutorial's (leadCells). The simulator's --layout
// and the tests hand one to GameScene::createScene; the game itself never
// makes one.
#pragma once

#include <map>
#include <utility>

struct PresetPiece {
    int type = 0;        // type code
    int countdown = -1;  // countdown fruits only
};

struct BoardPreset {
    // (row, col) -> piece. A plain colour on a net cell sets the netted fruit's colour.
    std::map<std::pair<int, int>, PresetPiece> pieces;
};
