#include "rules/DialogPlaceholder.h"

#include "board/GameScene.h"
#include "rules/HudSupport.h"

LevelDialogPlaceholder* LevelDialogPlaceholder::create(const std::string& kind) {
    return eng::createAndInit(new LevelDialogPlaceholder(), kind);
}

bool LevelDialogPlaceholder::init(const std::string& kind) {
    if (!eng::Layer::init()) return false;
    kind_ = kind;
    auto* touches = eng::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    touches->onTouchEnded = [this](eng::Touch*, eng::Event*) {
        if (kind_ == "pause") close();
    };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    return true;
}

void LevelDialogPlaceholder::close() {
    // The level is found through the parent, so this must come before removeFromParent().
    auto* level = dynamic_cast<GameScene*>(getParent());
    if (level && kind_ == "pause") {
        if (!level->getStepOrTime()) level->schedule(&GameScene::timeCutDown, 1.0f);
        level->schedule(&GameScene::openTip, 5.0f);
    }
    removeFromParent();
}

std::string LevelDialogPlaceholder::kindOf(const GameScene* level) {
    if (!level) return "";
    auto* open = dynamic_cast<LevelDialogPlaceholder*>(level->getChildByTag(hud::kDialogTag));
    return open ? open->getKind() : "";
}

LevelDialogPlaceholder* LevelDialogPlaceholder::open(GameScene* level, const std::string& kind) {
    if (!level) return nullptr;
    eng::Node* current = level->getChildByTag(hud::kDialogTag);
    if (auto* same = dynamic_cast<LevelDialogPlaceholder*>(current); same && same->getKind() == kind) {
        return same;
    }
    if (current) current->removeFromParent();
    LevelDialogPlaceholder* d = create(kind);
    if (!d) return nullptr;
    d->setPosition(0, 0);
    level->addChild(d, hud::kDialogZ, hud::kDialogTag);
    return d;
}
