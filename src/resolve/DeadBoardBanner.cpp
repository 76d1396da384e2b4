// End-of-move board check and its two banners: the start banner before play
// begins, the no-moves banner that leads into a reshuffle cycle.
#include "board/CellAccess.h"
#include "board/Cues.h"
#include "board/Tags.h"
#include "resolve/ResolveState.h"

using namespace cells;

// Tests the board first, so a board without a move takes the reshuffle road even before the start
// banner has been shown. Both banner branches return early and leave touchLocked as it was. Input
// is released on the last path, where a move exists and play has begun. An active lead then skips
// the countdown and tip timers, since its return stands before both schedules.
void GameScene::ifOnceInchess() {
    const bool ok = detectionDsying(maxRow, maxCol);
    if (!ok) {
        addNotMovesAndStartTip(false);
        return;
    }
    if (!gameStarted) {
        addNotMovesAndStartTip(true);
        return;
    }
    touchLocked = false;
    resolveState().cascadePasses = 0;
    if (leadActive || leadStepActive) return;
    if (!stepOrTime) schedule(&GameScene::timeCutDown, 1.0f);
    schedule(&GameScene::openTip, 5.0f);
}

// The start banner is a child that is already in the scene, looked up by tag. The no-moves banner
// is built anew on each call and removed in gotoMoves.
void GameScene::addNotMovesAndStartTip(bool moveExists) {
    eng::Director* director = eng::Director::getInstance();
    const eng::Size vis = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();
    const eng::Vec2 centre(origin.x + vis.width * 0.5f, origin.y + vis.height * 0.5f);
    // Builds a separate action per call, so the two cues of one sequence don't share an object.
    auto cue = [] { return eng::CallFunc::create([] { cues::play(cues::kLayerOpenClose); }); };

    if (moveExists) {
        eng::Node* banner = getChildByTag(tags::kStartBanner);
        if (!banner) {
            // Play must still begin without the picture.
            eng::log("addNotMovesAndStartTip: no start banner (tag %d); starting at once",
                     tags::kStartBanner);
            scheduleOnce([this](float) { gotoStart(nullptr); }, "startWithoutBanner", 0);
            return;
        }
        const float h = banner->getContentSize().height;
        // The start banner takes 0.3 + 1.8 + 0.2 = 2.3 seconds before gotoStart runs.
        banner->runAction(eng::Sequence::create(
            eng::EaseSineOut::create(eng::MoveTo::create(0.3f, centre)), cue(), eng::DelayTime::create(1.8f),
            cue(), eng::EaseSineIn::create(eng::MoveTo::create(0.2f, eng::Vec2(vis.width * 0.5f, -h * 0.5f))),
            eng::CallFuncN::create([this](eng::Node* n) { gotoStart(n); })));
        return;
    }

    eng::Sprite* banner = nullptr;
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame("notMoves.png"))
        banner = eng::Sprite::createWithSpriteFrameName("notMoves.png");
    else
        banner = eng::Sprite::create("notMoves.png");
    // A missing picture must not stop the reshuffle: an empty sprite keeps the timing.
    if (!banner) banner = eng::Sprite::create();
    const float h = banner->getContentSize().height;
    // Starts above the visible area: with a height of 1280 and a picture 200 high, y is 1480. The
    // sequence then lasts 1.5 seconds, and gotoMoves comes last because it removes the node that
    // runs it.
    banner->setPosition(vis.width * 0.5f, vis.height + h);
    addChild(banner, 3);
    banner->runAction(eng::Sequence::create(
        eng::EaseSineOut::create(eng::MoveTo::create(0.5f, centre)), cue(), eng::DelayTime::create(0.5f),
        cue(), eng::EaseSineIn::create(eng::MoveTo::create(0.5f, eng::Vec2(vis.width * 0.5f, -h))),
        eng::CallFuncN::create([this](eng::Node* n) { gotoMoves(n); })));
}

void GameScene::gotoMoves(eng::Node* banner) {
    if (banner) banner->removeFromParent();
    // These go back to their starting values before initOnceAgainChess, so a new reshuffle cycle
    // doesn't begin with the results of the last one.
    reshuffleCount = 0;
    reshuffleDone = false;
    hasMove = false;
    scheduleUpdate();
    initOnceAgainChess(maxRow, maxCol);
}
