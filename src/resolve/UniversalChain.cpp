// (filled in next)
#include "board/GameScene.h"
#include "board/SpriteEx.h"

void GameScene::dealUniversial() {}
