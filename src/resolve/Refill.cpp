#include "resolve/ResolveSupport.h"
int GameScene::getColCount(int) { return 0; }
void GameScene::supplyFruit(int, std::list<ARRANGE_FOR>&) {}
void GameScene::supplyTop(std::list<ARRANGE_FOR>&, const std::list<COL_COUNT>&, bool&, const std::list<int>&) {}
