/*
 * A layer claims the touches that reach it, and the end of a touch closes it: the level's
 * schedules start again, a cue plays and the layer leaves its parent.
 */
#include "rules/PropShopStandIn.h"

#include "board/GameScene.h"
#include "rules/HudSupport.h"

PropShopStandIn* PropShopStandIn::create(int propIndex) {
    return eng::createAndInit(new PropShopStandIn(), propIndex);
}

bool PropShopStandIn::init(int propIndex) {
    if (!eng::Layer::init()) return false;
    propIndex_ = propIndex;
    auto* touches = eng::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Returning true claims the touch; otherwise onTouchEnded would not be called and nothing
    // would be swallowed.
    touches->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    touches->onTouchEnded = [this](eng::Touch*, eng::Event*) { close(); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    return true;
}

void PropShopStandIn::close() {
    if (auto* level = dynamic_cast<GameScene*>(getParent())) {
        // A clock already at 0 is not started again.
        if (!level->getStepOrTime() && level->getStepTime() > 0)
            level->schedule(&GameScene::timeCutDown, 1.0f);
        level->schedule(&GameScene::openTip, 5.0f);
    }
    hud::playCue(hud::kCueLayerOpenClose);
    // Comes last, because getParent() above needs the layer still attached and removal may destroy
    // it.
    removeFromParent();
}

PropShopStandIn* PropShopStandIn::openOn(const GameScene* level) {
    return level ? dynamic_cast<PropShopStandIn*>(level->getChildByTag(hud::kDialogTag)) : nullptr;
}
