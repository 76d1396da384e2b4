#include "resolve/ResolveSupport.h"
bool GameScene::isCanCombining(int, int) { return false; }
bool GameScene::isSpe(SpriteEx*, bool&) { return false; }
bool GameScene::isInSpecialRemove(int, int) { return false; }
rowAndCol GameScene::getMindderCol(const std::vector<ARRANGE_FOR>&, SpriteEx*) { return {-1, -1}; }
