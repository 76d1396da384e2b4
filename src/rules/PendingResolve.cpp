// Stand-ins for the rules functions the move loop calls, until rules/ lands
// the real ones. Each does the least the move loop relies on: tutorials do
// nothing here.
#include "board/GameScene.h"

void GameScene::shadowLeadForSef() {}

bool GameScene::addLeadIn(int, int) {
    return true;
}
