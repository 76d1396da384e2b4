/*
 * Sells lives for coins from a board of four packs. A pressed button becomes a price and a pack
 * number for buy(), which checks room for the lives first, then the coins, and only then changes
 * the profile, posts the purchase and closes. While the shop is on screen it also listens for a
 * notification that refreshes both counts.
 */
#include "screens/ShopBloodLayer.h"

#include "board/Button.h"
#include "board/Language.h"
#include "platform/Notification.h"
#include "platform/VisibleRect.h"
#include "profile/CounterMath.h"
#include "profile/Notifications.h"
#include "profile/OverallSituation.h"
#include "screens/giftLayer.h"

namespace {

constexpr const char* kNoticePicture = "gamescene/blood_notG.png";
constexpr const char* kNoCoinsPicture = "gamescene/coin_notG.png";

}  // namespace

ShopBloodLayer* ShopBloodLayer::createLayer() {
    return eng::createAndInit(new ShopBloodLayer());
}

bool ShopBloodLayer::init() {
    if (!ModalLayer::init()) return false;
    eng::Sprite* board = addBoard("gamescene/ShopBloodBg.png", 0.5f, eng::Size(420, 520));
    auto press = [this](Button* b) { BtnSelectCallback(b); };
    addButton(board, "PackClose.png", kClose, 0.92f, 0.915f, press);
    OverallSituation* p = OverallSituation::getInstance();
    // What the player has: lives of the maximum, and coins.
    addCount(board, p->getcurBlood(), 0.235f, 0.8f, kLivesLabelTag);
    addCount(board, p->getcoin(), 0.655f, 0.8f, kCoinCountTag);
    addButtons(board,
               {{"shop_blood1.png", kOne, 0.5f, 0.64f},
                {"shop_blood3.png", kThree, 0.5f, 0.485f},
                {"shop_blood5.png", kFive, 0.5f, 0.33f},
                {"shop_blood8.png", kEight, 0.5f, 0.175f}},
               press);
    enterFromTop();
    return true;
}

void ShopBloodLayer::onEnter() {
    ModalLayer::onEnter();
    // Observing starts on entering and stops in onExit(), so the counts are not refreshed while
    // the shop is off the screen.
    observers_.observe(message, [this](eng::Ref*) { showCounts(); });
}

void ShopBloodLayer::onExit() {
    observers_.stopObserving();
    ModalLayer::onExit();
}

void ShopBloodLayer::showCounts() {
    OverallSituation* p = OverallSituation::getInstance();
    showCount(kLivesLabelTag, p->getcurBlood());
    showCoinsCredited();
}

void ShopBloodLayer::BtnSelectCallback(eng::Ref* sender) {
    auto* button = dynamic_cast<Button*>(sender);
    if (!button || isClosing()) return;
    switch (button->getTag()) {
        case kOne:
            buy(10, 1);
            break;
        case kThree:
            buy(27, 3);
            break;
        case kFive:
            buy(40, 5);
            break;
        case kEight:
            buy(270, 10);
            break;
        case kClose:
            close();
            break;
        default:
            break;
    }
}

void ShopBloodLayer::buy(int price, int n) {
    // Further presses are ignored while a refusal is still showing, so notices do not pile up.
    if (isNoticeShowing() || isClosing()) return;
    OverallSituation* p = OverallSituation::getInstance();
    // The counters, not the last save: a life spent in a level is saved
    // only when the level ends, and the refusal must see it.
    const int maxLives = p->getblood();
    const int lives = p->getcurBlood();
    // Pack number 10 is tested against the maximum alone, so it can be bought with full lives as
    // long as the maximum is below 8. The others must fit whole: with 3 lives of 5, the pack of
    // one passes (4), while the pack of three is refused (6).
    if ((n == 10 && maxLives >= 8) || (n != 10 && lives + n > maxLives)) {
        dropNotice(kNoticePicture);
        return;
    }
    if (p->getcoin() < price) {
        // Said first, then the offer of coins.
        dropNotice(kNoCoinsPicture, [this] { offerCoins(); });
        return;
    }
    p->setcoin(counterPlus(p->getcoin(), -price));
    p->dealSucessBlood(n);
    // Posted after coins and lives have both changed, so an observer that reads the profile finds
    // the finished purchase.
    eng::NotificationCenter::getInstance()->postNotification(message_pur_blood);
    close();
}

void ShopBloodLayer::offerCoins() {
    if (giftLayer* gift = toggleAbove<giftLayer>([] { return giftLayer::createLayer(0); }))
        gift->setTout(true);
}
