// Leaving or retrying a level costs a life; the profile settles the lives
// regenerated since the base first.
#include "board/GameScene.h"
#include "profile/OverallSituation.h"

void GameScene::setTime() {
    OverallSituation::getInstance()->spendLife();
}
