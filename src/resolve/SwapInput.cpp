#include "resolve/ResolveSupport.h"
bool GameScene::onTouchBegan(eng::Touch*, eng::Event*) { return false; }
void GameScene::onTouchMoved(eng::Touch*, eng::Event*) {}
void GameScene::onTouchEnded(eng::Touch*, eng::Event*) {}
bool GameScene::isInSprite(const eng::Vec2&) { return false; }
int GameScene::secondClicked(bool, int, int, const eng::Vec2&) { return -1; }
void GameScene::changeLocation(int, int, bool) {}
void GameScene::oneMoveEnd(eng::Node*) {}
void GameScene::canGo(eng::Node*) {}
