/*
 * Sells one kind of prop in a chosen quantity. Plus and minus change the quantity and redraw it
 * with the total; Buy either refuses with a notice and an offer of coins, or pays, hands over the
 * props, tells the rest of the game and closes. Callbacks set by the opener report the purchase
 * and the closing separately. Over a level, the shop also drives the level's own display of the
 * bought prop.
 */
#include "screens/ShopPropLayer.h"

#include <string>

#include "board/Button.h"
#include "board/GameScene.h"
#include "board/Language.h"
#include "platform/Notification.h"
#include "platform/VisibleRect.h"
#include "profile/CounterMath.h"
#include "profile/Notifications.h"
#include "profile/OverallSituation.h"
#include "rules/PropCatalogue.h"
#include "screens/giftLayer.h"

namespace {

// Indexed by prop type, 0 to 7; unitPriceOf() and init() repeat that range, so a new type means
// changing all three.
constexpr int kPrices[8] = {15, 20, 20, 20, 20, 15, 15, 20};
constexpr int kMaxQuantity = 99;

// The prop's shop picture, or one of its two captions: the same name with
// "_wz1" or "_wz2" before ".png".
std::string shopPicture(int type, const char* suffix) {
    const std::string picture = getPicFromProp(type);
    // Cuts the last four characters, so the name must end in ".png": "a.png" with "_wz1" gives
    // "a_wz1.png", and an empty suffix gives the name back.
    return picture.substr(0, picture.size() - 4) + suffix + ".png";
}

}  // namespace

int ShopPropLayer::unitPriceOf(int propType) {
    return propType >= 0 && propType < 8 ? kPrices[propType] : 0;
}

ShopPropLayer* ShopPropLayer::createLayer(int propType) {
    return eng::createAndInit(new ShopPropLayer(), propType);
}

bool ShopPropLayer::init(int propType) {
    // Checked before anything is built, since the type also picks the price and the pictures.
    if (propType < 0 || propType >= 8) {
        eng::log("ShopPropLayer: no prop type %d", propType);
        return false;
    }
    if (!ModalLayer::init()) return false;
    propType_ = propType;
    unitPrice_ = unitPriceOf(propType);
    eng::Sprite* board = addBoard("gamescene/ShopBg.png", 0.5f, eng::Size(420, 500));
    auto press = [this](Button* b) { BtnSelectCallback(b); };
    addButton(board, "PackClose.png", kClose, 0.92f, 0.91f, press);
    addPicture(board, shopPicture(propType, ""), 0.5f, 0.7f, 1);
    addPicture(board, shopPicture(propType, "_wz1"), 0.5f, 0.555f, 1);
    addPicture(board, shopPicture(propType, "_wz2"), 0.5f, 0.49f, 1);
    addButtons(board,
               {{"shop_fover.png", kMinus, 0.27f, 0.37f},
                {"shop_plus.png", kPlus, 0.73f, 0.37f},
                {"shop_buy.png", kBuy, 0.5f, 0.11f}},
               press);
    addNumber(board, quantity_, "E", 0.5f, 0.37f, kQuantityTag);
    addCount(board, unitPrice_, 0.51f, 0.255f, kTotalTag);
    enterFromTop();
    return true;
}

void ShopPropLayer::onEnter() {
    ModalLayer::onEnter();
    observers_.observe(message, [this](eng::Ref*) {
        showQuantity();
        // A level has no coin display of its own: unless a dialog there shows
        // the coins, the credit flies onto Buy, which it now pays for.
        if (dynamic_cast<GameScene*>(getParent()) && !coinsShownOn(getParent(), 0))
            flyOntoButton("coin.png", kBuy);
    });
}

void ShopPropLayer::onExit() {
    observers_.stopObserving();
    ModalLayer::onExit();
}

void ShopPropLayer::showQuantity() {
    showCount(kQuantityTag, quantity_);
    // The total is worked out afresh from the quantity each time, so the two numbers cannot drift
    // apart.
    showCount(kTotalTag, unitPrice_ * quantity_);
    eng::Sprite* board = getBoard();
    if (!board) return;
    // The minus button changes its picture at a quantity of 1, where pressing it has no effect.
    if (auto* minus = dynamic_cast<Button*>(board->getChildByTag(kMinus)))
        minus->setSpriteFrame(quantity_ > 1 ? "shop_f.png" : "shop_fover.png");
}

void ShopPropLayer::BtnSelectCallback(eng::Ref* sender) {
    auto* button = dynamic_cast<Button*>(sender);
    if (!button || isClosing()) return;
    switch (button->getTag()) {
        case kPlus:
            // Together with the test under minus this keeps the quantity from being stepped past 1
            // or 99; at either end a press just redraws the same numbers.
            if (quantity_ < kMaxQuantity) quantity_ += 1;
            showQuantity();
            break;
        case kMinus:
            if (quantity_ > 1) quantity_ -= 1;
            showQuantity();
            break;
        case kBuy: {
            OverallSituation* p = OverallSituation::getInstance();
            const int price = unitPrice_ * quantity_;
            // Buy does nothing while the refusal is still showing; plus and minus go on working.
            if (isNoticeShowing()) break;
            // Having exactly the price is enough: three props at 15 cost 45, so 45 coins buy them
            // and 44 bring the notice.
            if (p->getcoin() < price) {
                // Said first, then the offer of coins.
                dropNotice("gamescene/coin_notG.png", [this] {
                    if (giftLayer* gift = toggleAbove<giftLayer>([] { return giftLayer::createLayer(0); }))
                        gift->setTout(true);
                });
                break;
            }
            p->setcoin(counterPlus(p->getcoin(), -price));
            p->dealPropSucess(propType_, quantity_);
            // A level shows the bought prop flying into its backpack.
            if (auto* level = dynamic_cast<GameScene*>(getParent())) level->setPurPropFive(propType_);
            eng::NotificationCenter::getInstance()->postNotification(message_pur);
            // Runs after coins and props have changed and before the shop starts to close, so the
            // opener can already count on the new props.
            if (bought_) bought_();
            close();
            break;
        }
        case kClose:
            close();
            break;
        default:
            break;
    }
}

// Leaves downwards, by half a screen height.
void ShopPropLayer::close() {
    closeTo(eng::Vec2(0, -VisibleRect::getVisibleRect().size.height * 0.5f));
}

void ShopPropLayer::onClosed() {
    // Neither step depends on a purchase: an opener that must know whether something was bought
    // has to use the bought callback. The notification goes out first, and only when the shop was
    // marked by setFromNoMoves().
    if (fromNoMoves_) eng::NotificationCenter::getInstance()->postNotification(message_close);
    if (closed_) closed_();
}
