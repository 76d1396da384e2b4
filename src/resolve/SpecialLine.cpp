// (filled in next)
#include "board/GameScene.h"
#include "board/SpriteEx.h"

void GameScene::specialHorOrVerFunc(bool, eng::Vec2) {}
void GameScene::removeEffectHorVerComeIn(eng::Node*) {}
void GameScene::removeEffectHorVer(eng::Node*) {}
