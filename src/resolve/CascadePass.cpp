#include "resolve/ResolveSupport.h"
void GameScene::secondCombine(float) {}
void GameScene::shapeShiftSelf(SpriteEx*, SpriteEx*, bool&) {}
