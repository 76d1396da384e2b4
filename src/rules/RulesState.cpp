// rules/'s own state, allocated on first use (GameScene.h only names it).
#include "rules/RulesState.h"

#include "board/GameScene.h"

RulesState& GameScene::rulesState() {
    if (!rulesState_)
        rulesState_ = FolderState<RulesState>(new RulesState(), [](RulesState* s) { delete s; });
    return *rulesState_;
}
