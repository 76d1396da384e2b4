/*
 * Runs the out-of-moves dialog from its layout to one of two endings. The goal setters must run
 * before build, which lays the board out and starts a one-second tick on countdown_. takeFiveMore
 * lets the level play on, and closeDialog puts the failure dialog over it. Both return at once
 * when the dialog is already closing and both stop the tick, so a late press, tick or message
 * cannot start a second ending.
 */
#include "rules/NoMovesLayer.h"

#include "board/Button.h"
#include "board/GameScene.h"
#include "board/Language.h"
#include "platform/VisibleRect.h"
#include "profile/Notifications.h"
#include "profile/OverallSituation.h"
#include "rules/DialogSupport.h"
#include "rules/GameOverLayer.h"
#include "rules/LevelExits.h"
#include "rules/PropBar.h"

namespace {

constexpr int kFiveMoreProp = 4;
constexpr const char* kFiveMoreCheck = "noMovesFiveMoreCheck";

}  // namespace

NoMovesLayer* NoMovesLayer::createLayer(int score, int starScore3, int level) {
    return eng::createAndInit(new NoMovesLayer(), score, starScore3, level);
}

bool NoMovesLayer::init(int score, int starScore3, int level) {
    if (!ModalLayer::init()) return false;
    score_ = score;
    starScore3_ = starScore3;
    level_ = level;
    return true;
}

void NoMovesLayer::build() {
    // A second call changes nothing, so goals set after the first build are not drawn.
    if (getBoard()) return;
    eng::Sprite* board = addBoard("gamescene/StepOverBg.png");
    const eng::Size bs = board->getContentSize();
    auto press = [this](Button* b) { menuSelectCallback(b); };
    addButton(board, "PackClose.png", kClose, 0.92f, 0.905f, press);

    // The goals still open, spread evenly over the width.
    int open[6], n = 0;
    // Gathers the slots worth drawing, so finished or unused ones leave no gap in the row. With
    // six slots, open cannot overflow.
    for (int i = 0; i < 6; ++i)
        if (goalCounts_[i] > 0 && !goalIcons_[i].empty()) open[n++] = i;
    for (int k = 0; k < n; ++k) {
        // Each goal sits in the middle of an equal share of the span from 0.12 to 0.88. One goal
        // lands at 0.5, two at 0.31 and 0.69.
        const float fx = (float(k) + 0.5f) / float(n) * 0.76f + 0.12f;
        if (eng::Sprite* icon = addPicture(board, goalIcons_[open[k]], fx, 0.7f, 1)) icon->setScale(1.25f);
        addNumber(board, goalCounts_[open[k]], "D", fx, 0.6f);
    }

    // score / three-star score
    Language* got = Language::createWithSprite(score_, "B");
    Language* need = Language::createWithSprite(starScore3_, "B");
    eng::Sprite* slash = eng::Sprite::createWithSpriteFrameName("xiegang.png");
    // The row is centred from the summed widths, so it is drawn only when all three parts exist.
    // Anchors at the left edge let x advance by each width plus the gap.
    if (got && need && slash) {
        const float gap = 8;
        const float total = got->getWidth() + need->getWidth() + slash->getContentSize().width + 2 * gap;
        float x = bs.width * 0.5f - total * 0.5f;
        const float y = bs.height * 0.435f;
        got->setAnchorPoint(eng::Vec2(0, 0.5f));
        got->setPosition(x, y);
        x += got->getWidth() + gap;
        slash->setAnchorPoint(eng::Vec2(0, 0.5f));
        slash->setPosition(x, y);
        x += slash->getContentSize().width + gap;
        need->setAnchorPoint(eng::Vec2(0, 0.5f));
        need->setPosition(x, y);
        board->addChild(got, 3);
        board->addChild(slash, 3);
        board->addChild(need, 3);
    }

    // The tag is how tick finds this number again to redraw it.
    addNumber(board, countdown_, "E", 0.5f, 0.285f, kCountdownTag);
    // What a press uses: a +5 from the stock (its count, as on the prop
    // bar) or, with none, the shop's 20 coins.
    if (Button* five = addButton(board, "StepOver_five.png", kFiveMore, 0.5f, 0.13f, press)) {
        // Decides only which badge is drawn; a press reads the stock afresh.
        const int stock = OverallSituation::getInstance()->getfive();
        const eng::Size fs = five->getContentSize();
        if (stock > 0)
            props::pinStockCount(five, stock, eng::Vec2(fs.width - 16, fs.height - 2));
        else
            pinCostBadge(five, "fiveCost.png");
    }
    // The first tick comes a second later, so 10 stays up for a full second and the tenth tick
    // closes the dialog.
    schedule(&NoMovesLayer::tick, 1.0f);
    enterFromTop();
}

void NoMovesLayer::onEnter() {
    ModalLayer::onEnter();
    observers_.observe(message_close, [this](eng::Ref* sender) { resumeTime(sender); });
}

void NoMovesLayer::onExit() {
    observers_.stopObserving();
    ModalLayer::onExit();
}

bool NoMovesLayer::isCounting() const {
    return isScheduled(&NoMovesLayer::tick);
}

void NoMovesLayer::tick(float) {
    if (countdown_ > 0) countdown_ -= 1;
    showCount(kCountdownTag, countdown_);
    if (countdown_ > 0) return;
    unschedule(&NoMovesLayer::tick);
    closeDialog();
}

void NoMovesLayer::menuSelectCallback(eng::Ref* sender) {
    auto* button = dynamic_cast<Button*>(sender);
    if (!button || isClosing()) return;
    switch (button->getTag()) {
        case kClose:
            closeDialog();
            break;
        case kFiveMore: {
            if (OverallSituation::getInstance()->getfive() > 0) {
                takeFiveMore();
                break;
            }
            // Stops the count before the shop opens, or the dialog could run out underneath it.
            // resumeTime starts it again.
            unschedule(&NoMovesLayer::tick);
            GameScene* level = dialogs::levelOf(this);
            if (level) {
                level->setPurPropFive(kFiveMoreProp);
                level->needUsefiveProp(true);
            }
            // Bought: the stock now holds them, and one is used at once.
            levelExits().togglePropShop(this, kFiveMoreProp, [this] { takeFiveMore(); });
            break;
        }
        default:
            break;
    }
}

// Reached straight from the button when there is stock, or from the shop's callback after a
// purchase.
void NoMovesLayer::takeFiveMore() {
    if (isClosing()) return;
    unschedule(&NoMovesLayer::tick);
    GameScene* level = dialogs::levelOf(this);
    if (level) {
        level->needUsefiveProp(false);
        // The level must stop counting as over before the extra moves are dealt.
        level->setOver(false);
        level->selectedPropTag = tags::kFiveMoreButton;
        level->updateTataClick(kFiveMoreProp, false);
        level->dealFiveMoreStep();
        // Once the moves have landed, the board is checked as after any
        // move: the hint, the timers, a reshuffle if it is dead.
        level->schedule(
            [level](float) {
                // Tries again on later calls while the board is locked, then unschedules itself so
                // the check runs once. It is scheduled on the level and captures only that,
                // because this dialog is closing meanwhile.
                if (level->touchLocked) return;
                level->unschedule(kFiveMoreCheck);
                level->ifOnceInchess();
            },
            kFiveMoreCheck);
    }
    // Uses close rather than closeDialog, which would bring up the failure dialog.
    close();
}

void NoMovesLayer::closeDialog() {
    if (isClosing()) return;
    unschedule(&NoMovesLayer::tick);
    const eng::Rect vr = VisibleRect::getVisibleRect();
    closeTo(eng::Vec2(-vr.size.width, 0));
    GameScene* level = dialogs::levelOf(this);
    if (!level) return;
    // A failure dialog already on the level is kept, and no second one is added.
    for (eng::Node* child : level->getChildren())
        if (dynamic_cast<GameOverLayer*>(child)) return;
    if (GameOverLayer* fail = GameOverLayer::createLayer(level_, score_)) {
        fail->setPosition(0, 0);
        // The tag is one higher because this dialog still holds its own while it slides away;
        // onClosed hands it over.
        level->addChild(fail, getLocalZOrder() + 1, getTag() + 1);
    }
}

void NoMovesLayer::resumeTime(eng::Ref*) {
    // After a purchase takeFiveMore has already begun closing, so the shop's closing message must
    // not restart the count.
    if (isClosing() || countdown_ <= 0) return;
    schedule(&NoMovesLayer::tick, 1.0f);
}

// The failure dialog stands above at tag + 1 while this one slides off;
// once this one is gone it takes the level's dialog place, where the level
// and the tools look for the dialog that is open.
void NoMovesLayer::onClosed() {
    GameScene* level = dialogs::levelOf(this);
    if (!level) return;
    eng::Node* above = level->getChildByTag(getTag() + 1);
    // The cast lets only a failure dialog take over the tag; with nothing there, or some other
    // node, nothing changes.
    if (auto* fail = dynamic_cast<GameOverLayer*>(above)) fail->setTag(getTag());
}

void NoMovesLayer::soundfor(eng::Node*) {
    playLayerCue();
}
