/*
 * Builds the dialog shown over a lost level and turns its button presses into ways out of that
 * level. The button tags tie the parts together: init lays the buttons out with them,
 * BtnSelectCallback switches on them, and the purchase notification finds the retry button by one.
 * Notifications are observed only between onEnter and onExit, and init stores the level number
 * that a later press uses.
 */
#include "rules/GameOverLayer.h"

#include "board/Button.h"
#include "board/GameScene.h"
#include "board/Language.h"
#include "board/ScreenSupport.h"
#include "profile/Notifications.h"
#include "profile/OverallSituation.h"
#include "rules/DialogSupport.h"
#include "rules/LevelExits.h"

GameOverLayer* GameOverLayer::createLayer(int level, int score) {
    return eng::createAndInit(new GameOverLayer(), level, score);
}

bool GameOverLayer::init(int level, int score) {
    if (!ModalLayer::init()) return false;
    level_ = level;
    score_ = score;
    levelExits().decodeMapAhead();
    eng::Sprite* board = addBoard("gamescene/Over_layer.png");
    auto press = [this](Button* b) { BtnSelectCallback(b); };
    addNumber(board, level, "D", 0.585f, 0.822f);
    addNumber(board, score, "B", 0.5f, 0.6f);
    // The coins, next to the coin drawn on the board.
    addCount(board, OverallSituation::getInstance()->getcoin(), 0.51f, 0.455f, kCoinCountTag);
    addButtons(board,
               {{"Sucess_again.png", kRetry, 0.275f, 0.3f},
                {"Over_skip.png", kSkip, 0.725f, 0.3f},
                {"Over_out.png", kMap, 0.5f, 0.135f}},
               press);
    // Both spend a life; the win dialog's "Play again" has no tag.
    for (int tag : {kRetry, kMap})
        pinCostBadge(dynamic_cast<Button*>(board->getChildByTag(tag)), "lifeCost.png");
    enterFromTop();
    return true;
}

void GameOverLayer::onEnter() {
    ModalLayer::onEnter();
    observers_.observe(message, [this](eng::Ref* sender) { updateDataForCoin(sender); });
    // Bought in the lives shop above: the life flies onto the button it opens.
    observers_.observe(message_pur_blood, [this](eng::Ref*) { flyOntoButton("blood.png", kRetry); });
}

void GameOverLayer::onExit() {
    // The observers hold lambdas that capture this, so they are dropped before the base class
    // handles the exit.
    observers_.stopObserving();
    ModalLayer::onExit();
}

void GameOverLayer::updateDataForCoin(eng::Ref*) {
    showCoinsCredited();
}

void GameOverLayer::BtnSelectCallback(eng::Ref* sender) {
    auto* button = dynamic_cast<Button*>(sender);
    // A press that arrives while the dialog is closing is ignored, so it does not spend a life or
    // coins again.
    if (!button || isClosing()) return;
    OverallSituation* p = OverallSituation::getInstance();
    GameScene* level = dialogs::levelOf(this);
    switch (button->getTag()) {
        case kRetry:
            if (p->getcurBlood() <= 0) {
                levelExits().toggleLivesShop(this);
                break;
            }
            // The life is spent before the level is opened again; if levelOf finds no level, none
            // is spent.
            if (level) level->setTime();
            levelExits().openLevel(level_);
            break;
        case kSkip:
            // Exactly 39 coins are enough; with 38 the gift pack is toggled and the dialog stays.
            if (p->getcoin() >= kSkipPrice) {
                // When deal39Next returns false, the dialog stays open and the coin count is left
                // alone.
                if (!p->deal39Next(level_)) break;
                // Spent, not credited: the count changes, nothing flies.
                showCount(kCoinCountTag, p->getcoin());
                levelExits().playMapMusic();
                dialogs::prepareMoveOn(level_);
                levelExits().goToMap();
            } else {
                levelExits().toggleSkipGift(this);
            }
            break;
        case kMap:
            if (level) level->setTime();
            levelExits().playMapMusic();
            levelExits().goToMap();
            break;
        default:
            break;
    }
}

void GameOverLayer::soundfor(eng::Node*) {
    playLayerCue();
}
