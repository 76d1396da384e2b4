/*
 * Shows four coin packs and passes the chosen one's product code to the payment call. No coins are
 * added here: the count on the board is refreshed when the observed notification arrives, which is
 * why a press does not close the shop.
 */
#include "screens/ShopCoinLayer.h"

#include "board/Button.h"
#include "board/Language.h"
#include "platform/Notification.h"
#include "platform/VisibleRect.h"
#include "profile/Notifications.h"
#include "profile/OverallSituation.h"
#include "profile/Purchases.h"

ShopCoinLayer* ShopCoinLayer::createLayer() {
    return eng::createAndInit(new ShopCoinLayer());
}

bool ShopCoinLayer::init() {
    if (!ModalLayer::init()) return false;
    eng::Sprite* board = addBoard("gamescene/ShopCoinBg.png", 0.5f, eng::Size(420, 520));
    auto press = [this](Button* b) { BtnSelectCallback(b); };
    addButton(board, "PackClose.png", kClose, 0.92f, 0.915f, press);
    addCount(board, OverallSituation::getInstance()->getcoin(), 0.51f, 0.8f, kCoinCountTag);
    // The four packs, tagged 1 to 4, top to bottom.
    addButtons(board,
               {{"shop_coin1.png", 1, 0.5f, 0.64f},
                {"shop_coin2.png", 2, 0.5f, 0.485f},
                {"shop_coin3.png", 3, 0.5f, 0.33f},
                {"shop_coin4.png", 4, 0.5f, 0.175f}},
               press);
    enterFromTop();
    return true;
}

void ShopCoinLayer::onEnter() {
    ModalLayer::onEnter();
    observers_.observe(message, [this](eng::Ref*) { showCoinsCredited(); });
}

void ShopCoinLayer::onExit() {
    observers_.stopObserving();
    ModalLayer::onExit();
}

void ShopCoinLayer::BtnSelectCallback(eng::Ref* sender) {
    auto* button = dynamic_cast<Button*>(sender);
    if (!button || isClosing()) return;
    const int tag = button->getTag();
    if (tag >= 1 && tag <= 4) {
        // Tags start at 1 and product codes at 0, so the third button asks for productCode(2).
        purchaseFunc("Purchase", productCode(tag - 1));
    } else if (tag == kClose) {
        close();
    }
}

void ShopCoinLayer::close() {
    // Without this test a second call would start another slide.
    if (isClosing()) return;
    // The dimming goes at once, before the board has finished sliding up by a full screen height.
    if (eng::Node* dim = getChildByTag(kDimTag)) dim->removeFromParent();
    closeTo(eng::Vec2(0, VisibleRect::getVisibleRect().size.height));
}
