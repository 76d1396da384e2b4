// The five-more-moves prop: applied on the press, never armed.
#include "board/GameScene.h"
#include "platform/VisibleRect.h"
#include "rules/PropBar.h"
#include "rules/PropCatalogue.h"

void GameScene::useFiveProp(int) {
    // A decided level takes no more moves (fiveMoreEffect adds none): the
    // prop would be spent for nothing.
    if (goalReached || over) return;
    selectedPropTag = tags::kFiveMoreButton;
    updateTataClick(4, false);
    // Another prop armed before is let go, so that the bar shows no stale choice.
    purPropFive = props::kNoProp;
    props::showAllNormal(this);
    touchLocked = true;
    propTouchTaken = true;
    propArmed = true;
    dealFiveMoreStep();
}

void GameScene::dealFiveMoreStep() {
    eng::SpriteBatchNode* batch = decorBatch();
    eng::Sprite* picture = batch ? eng::Sprite::createWithSpriteFrameName("fivetime.png") : nullptr;
    if (!picture) {
        // The moves are still owed, and touches must open again.
        eng::log("level %d: no \"fivetime.png\"; five more moves without the picture", levelNumber);
        fiveMoreEffect(nullptr);
        return;
    }
    const eng::Size vs = VisibleRect::getVisibleRect().size;
    picture->setPosition(vs.width * 0.5f, vs.height * 0.5f);
    picture->setOpacity(0);
    batch->addChild(picture, 2);
    picture->runAction(eng::Sequence::create(
        eng::FadeIn::create(0.1f), eng::DelayTime::create(0.5f),
        eng::Spawn::create(eng::MoveTo::create(0.2f, eng::Vec2(vs.width * 0.9f, vs.height * 0.9f)),
                           eng::ScaleTo::create(0.2f, 0.1f)),
        eng::CallFuncN::create([this](eng::Node* n) { fiveMoreEffect(n); })));
}
