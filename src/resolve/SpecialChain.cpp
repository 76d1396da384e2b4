// (filled in next)
#include "board/GameScene.h"
#include "board/SpriteEx.h"

void GameScene::speRecursion(std::set<ARRANGE_FOR>) {}
int GameScene::speKindOf(SpriteEx*) const { return 0; }
