// Allocation of rules/'s own state, which GameScene.h only names.
#include "rules/RulesState.h"

#include "board/GameScene.h"

RulesState* GameScene::newRulesState() {
    return new RulesState();
}

void GameScene::RulesStateFree::operator()(RulesState* state) const {
    delete state;
}
