// (filled in next)
#include "board/GameScene.h"
#include "board/SpriteEx.h"

void GameScene::specailAllAndOther(eng::Vec2, eng::Vec2) {}
void GameScene::removeUniverisalSync(eng::Node*) {}
void GameScene::removeUniverisalC(eng::Node*) {}
