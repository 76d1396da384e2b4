// (filled in next)
#include "board/GameScene.h"
#include "board/SpriteEx.h"

void GameScene::getBombData(SpriteEx*, std::set<ARRANGE_FOR>&) {}
void GameScene::removBomb(eng::Node*) {}
void GameScene::bombIceBarrier(SpriteEx*, int, int) {}
void GameScene::bombEffect(const std::set<rowAndCol>&, int, int, int, int) {}
bool GameScene::onceAgainBomb() { return false; }
