#include "resolve/ResolveSupport.h"
void GameScene::dealBarrier(SpriteEx*, std::set<ARRANGE_FOR>&, int, int, int, int, int) {}
void GameScene::dealBarrierTatal(std::set<ARRANGE_FOR>&) {}
void GameScene::iceEffect(const eng::Vec2&, const std::string&) {}
void GameScene::iceHit(int, bool) {}
void GameScene::removeNet(SpriteEx*, bool) {}
void GameScene::breakBox(SpriteEx*, bool) {}
