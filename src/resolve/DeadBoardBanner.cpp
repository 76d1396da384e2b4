// (filled in next)
#include "board/GameScene.h"
#include "board/SpriteEx.h"

void GameScene::ifOnceInchess() {}
void GameScene::addNotMovesAndStartTip(bool) {}
void GameScene::gotoMoves(eng::Node*) {}
