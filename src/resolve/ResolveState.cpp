// resolve/'s own state, allocated on first use (GameScene.h only names it).
#include "resolve/ResolveState.h"

#include "board/GameScene.h"

ResolveState& GameScene::resolveState() {
    if (!resolveState_)
        resolveState_ = FolderState<ResolveState>(new ResolveState(), [](ResolveState* s) { delete s; });
    return *resolveState_;
}

int GameScene::getReshufflesMade() const {
    return resolveState_ ? resolveState_->reshufflesMade : 0;
}
