// (filled in next)
#include "board/GameScene.h"
#include "board/SpriteEx.h"

void GameScene::openTip(float) {}
void GameScene::closeTip(bool) {}
