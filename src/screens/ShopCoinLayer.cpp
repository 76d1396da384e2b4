#include "screens/ShopCoinLayer.h"

#include "platform/Notification.h"
#include "profile/Notifications.h"
#include "profile/OverallSituation.h"
#include "profile/Purchases.h"
#include "screens/Button.h"
#include "screens/Language.h"
#include "screens/VisibleRect.h"

ShopCoinLayer* ShopCoinLayer::createLayer() {
    return eng::createAndInit(new ShopCoinLayer());
}

bool ShopCoinLayer::init() {
    if (!ModalLayer::init()) return false;
    eng::Sprite* board = addBoard("gamescene/ShopCoinBg.png", 0.5f, eng::Size(420, 520));
    auto press = [this](Button* b) { BtnSelectCallback(b); };
    addButton(board, "PackClose.png", kClose, 0.92f, 0.915f, press);
    const eng::Size s = board->getContentSize();
    if (Language* coins = Language::createWithSprite(OverallSituation::getInstance()->getcoin(), "E")) {
        coins->setAnchorPoint(eng::Vec2(0, 0.5f));
        coins->setPosition(s.width * 0.51f, s.height * 0.8f);
        board->addChild(coins, 3, kCoinLabelTag);
    }
    const float ys[4] = {0.64f, 0.485f, 0.33f, 0.175f};
    for (int pack = 1; pack <= 4; ++pack)
        addButton(board, "shop_coin" + std::to_string(pack) + ".png", pack, 0.5f, ys[pack - 1], press);
    enterFromTop();
    return true;
}

void ShopCoinLayer::onEnter() {
    ModalLayer::onEnter();
    eng::NotificationCenter::getInstance()->addObserver(
        this, [this](eng::Ref*) { showCoins(); }, message);
}

void ShopCoinLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeObserver(this, message);
    ModalLayer::onExit();
}

void ShopCoinLayer::showCoins() {
    eng::Sprite* board = getBoard();
    if (auto* coins = board ? dynamic_cast<Language*>(board->getChildByTag(kCoinLabelTag)) : nullptr)
        coins->setTextForPicture28(OverallSituation::getInstance()->getcoin(), "E", false);
}

void ShopCoinLayer::BtnSelectCallback(eng::Ref* sender) {
    auto* button = dynamic_cast<Button*>(sender);
    if (!button || isClosing()) return;
    const int tag = button->getTag();
    if (tag >= 1 && tag <= 4) {
        purchaseFunc("Purchase", productCode(tag - 1));
    } else if (tag == kClose) {
        close();
    }
}

void ShopCoinLayer::close() {
    if (isClosing()) return;
    if (eng::Node* dim = getChildByTag(kDimTag)) dim->removeFromParent();
    closeTo(eng::Vec2(0, VisibleRect::getVisibleRect().size.height));
}
