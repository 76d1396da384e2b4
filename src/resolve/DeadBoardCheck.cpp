// (filled in next)
#include "board/GameScene.h"
#include "board/SpriteEx.h"

bool GameScene::detectionDsying(int, int) { return true; }
