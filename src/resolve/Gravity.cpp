#include "resolve/ResolveSupport.h"
void GameScene::dealDsy(float) {}
void GameScene::goStraightline(bool&) {}
void GameScene::runActionFor(SpriteEx*, const FallPath&, bool) {}
void GameScene::addDoorx(eng::Node*) {}
void GameScene::addDoor(eng::Node*) {}
void GameScene::reboundCallBack(SpriteEx*) {}
void GameScene::moveBack(eng::Node*) {}
void GameScene::moveBack_action(eng::Node*) {}
