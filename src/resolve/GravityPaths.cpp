#include "resolve/ResolveSupport.h"
bool GameScene::isCanUprightness(int, int, FallPath&) { return false; }
void GameScene::isIntransmitDoorVec(int&, int&, int, FallPath&, bool&) {}
bool GameScene::isCanCloseCorner(int, int, FallPath&) { return false; }
void GameScene::RowColBuPosition(int, int, FallPath&, FallPath&) {}
bool GameScene::ifCossionCurrentAndLastOne(const FallPath&, const FallPath&) { return true; }
bool GameScene::topBarrierHave(int, int) { return false; }
bool GameScene::straightLineHaveBarrier(int, int) { return false; }
bool GameScene::topBarrierHavIsStartRowAndCol(int, int) { return false; }
bool GameScene::isTopForStraight(int, int) { return false; }
bool GameScene::getMinBarrier(int, int, bool) { return false; }
