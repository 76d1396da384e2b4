// Stand-ins for the rules functions the move loop calls, until rules/ lands
// the real ones. Each does the least the move loop relies on: goals, props
// and tutorials do nothing here.
#include "board/GameScene.h"
#include "board/SpriteEx.h"

void GameScene::contionFruit(int, eng::Vec2, bool) {}

void GameScene::shadowLeadForSef() {}

bool GameScene::addLeadIn(int, int) { return true; }

void GameScene::dealProp() {}

bool GameScene::accoringContionToFruit(std::string&, int&) { return false; }

bool GameScene::continonJuiceBox() { return false; }
