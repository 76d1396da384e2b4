// Stand-ins for the level rules, so the board and the move loop run before the
// rules land. Each does the least the session needs and nothing the player
// would see; replace them one by one with the real rules.
//
// Index
//   - tutorials: addLeadForSef_init, delLeadForSef
#include "board/GameScene.h"

void GameScene::addLeadForSef_init() {}
void GameScene::delLeadForSef() {}
