// Stand-ins for the tutorial hooks the props call, until the tutorials land:
// with no tutorial step to show they do nothing.
#include "board/GameScene.h"

void GameScene::changeLead10152025() {}

void GameScene::addLead_fist() {}
