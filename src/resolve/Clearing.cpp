#include "resolve/ResolveSupport.h"
void GameScene::afterEffect() {}
void GameScene::dealSpecialFruit(int, int, int, int, int, int) {}
void GameScene::removeU(eng::Node*) {}
void GameScene::specialEffectFunc(const eng::Vec2&) {}
void GameScene::remove(eng::Node*) {}
void GameScene::appearSprite(eng::Node*) {}
void GameScene::gotoShadow(eng::Node*) {}
