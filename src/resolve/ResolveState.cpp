// Allocation of resolve/'s own state, which GameScene.h only names.
#include "resolve/ResolveState.h"

#include "board/GameScene.h"

ResolveState* GameScene::newResolveState() {
    return new ResolveState();
}

void GameScene::ResolveStateFree::operator()(ResolveState* state) const {
    delete state;
}

int GameScene::getReshufflesMade() const {
    return resolveState->reshufflesMade;
}
