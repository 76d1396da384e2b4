// The props' stock: taking one, the bar's stock labels, the prop shop and a
// bought prop flying into the backpack.
#include "board/Cues.h"
#include "board/GameScene.h"
#include "board/Language.h"
#include "board/Tags.h"
#include "platform/VisibleRect.h"
#include "profile/CounterMath.h"
#include "profile/OverallSituation.h"
#include "rules/DialogSupport.h"
#include "rules/LevelExits.h"
#include "rules/PropBar.h"
#include "rules/PropCatalogue.h"

using namespace props;

void GameScene::updateTataClick(int index, bool add) {
    if (index >= 0 && index < kBarButtons) {
        setNumForPropType(index, counterPlus(getNumFromPropType(index), add ? 1 : -1));
    }
    removeX(nullptr);
}

// Every label shows its own prop's stock (a prop changed from elsewhere, such
// as the out-of-moves dialog, stays true too); the pressed one pulses.
void GameScene::removeX(eng::Node* node) {
    if (node) node->removeFromParent();
    if (eng::Node* backpack = getChildByTag(tags::kBackpack)) backpack->removeFromParent();
    for (int tag = 1; tag <= kBarButtons; ++tag) {
        Language* label = stockLabel(this, tag);
        if (!label) continue;
        label->setTextForPicture28(getNumFromPropType(tag - 1), "T", false);
        if (tag != selectedPropTag) continue;
        label->stopActionByTag(tags::kPulseAction);
        label->setScale(1.0f);
        eng::ScaleBy* grow = eng::ScaleBy::create(0.2f, 1.2f);
        eng::Action* pulse = eng::Sequence::create(grow, grow->reverse());
        pulse->setTag(tags::kPulseAction);
        label->runAction(pulse);
    }
    // A spent clock must not tick again, nor one whose level is decided.
    if (!stepOrTime && stepTime > 0 && gameStarted && !resultShown) schedule(&GameScene::timeCutDown, 1.0f);
}

void GameScene::gotoShop(int index) {
    purPropFive = index;
    // An armed prop would otherwise be applied as the shop's prop, for free.
    propArmed = false;
    showAllNormal(this);
    // The press that opened the shop stopped the hint and the seconds.
    levelExits().togglePropShopOn(this, index, [this] { dialogs::restartLevelTimers(this); });
}

void GameScene::updateDataForCoin_Sucess(eng::Ref*) {
    const std::string picture = getPicFromProp(purPropFive);
    eng::Sprite* prop = picture.empty() ? nullptr : eng::Sprite::createWithSpriteFrameName(picture);
    if (!prop) {
        removeX(nullptr);
        return;
    }
    const eng::Size vs = VisibleRect::getVisibleRect().size;
    const eng::Vec2 bag(vs.width * 0.8f, vs.height * 0.2f);
    prop->setPosition(vs.width * 0.5f, vs.height * 0.5f);
    prop->setScale(0.8f);
    addChild(prop, 5, tags::kBoughtProp);
    if (eng::Sprite* backpack = eng::Sprite::createWithSpriteFrameName("backpack.png")) {
        backpack->setPosition(bag);
        addChild(backpack, 5, tags::kBackpack);
    }
    prop->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(0.5f, bag), eng::ScaleTo::create(0.5f, 0.1f)),
        eng::DelayTime::create(0.5f), eng::CallFuncN::create([this](eng::Node* n) { removeX(n); })));
    if (eng::ParticleSystem* ring = eng::ParticleSystem::create("ExplodingRing.plist")) {
        ring->setPosition(bag);
        ring->setAutoRemoveOnFinish(true);
        addChild(ring, 5);
    }
}
