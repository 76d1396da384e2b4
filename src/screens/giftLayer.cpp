/*
 * Runs a pop-up offer from its button presses to whatever follows its closing. init picks the
 * pictures by kind, BtnSelectCallback starts a purchase or hands over the gift, and onClosed
 * decides what comes next. A paid pack does not close the layer on the press: that waits for the
 * message observed between onEnter and onExit. The tout flag links the two ends, since it must
 * still be set when the layer closes for the coin shop to open.
 */
#include "screens/giftLayer.h"

#include "board/Button.h"
#include "platform/Notification.h"
#include "profile/Notifications.h"
#include "profile/OverallSituation.h"
#include "profile/Purchases.h"
#include "screens/ShopCoinLayer.h"

namespace {

constexpr int kGiftPackIndex = 5;       // product code ending 06
constexpr int kNewPlayerPackIndex = 4;  // product code ending 05

}  // namespace

giftLayer* giftLayer::createLayer(int kind) {
    return eng::createAndInit(new giftLayer(), kind);
}

bool giftLayer::init(int kind) {
    // Keeps kind within 0..2, the bounds of the two picture arrays below.
    if (kind < kGiftPack || kind > kFreeGift) {
        eng::log("giftLayer: no kind %d", kind);
        return false;
    }
    if (!ModalLayer::init()) return false;
    kind_ = kind;
    const char* boards[3] = {"gamescene/giftBg0.png", "gamescene/giftBg1.png", "gamescene/giftBg2.png"};
    const char* takes[3] = {"gift_buy.png", "gift_buy.png", "gift_take.png"};
    eng::Sprite* board = addBoard(boards[kind], 0.5f, eng::Size(420, 480));
    auto press = [this](Button* b) { BtnSelectCallback(b); };
    addButtons(board, {{"PackClose.png", kClose, 0.92f, 0.9f}, {takes[kind], kTake, 0.5f, 0.13f}}, press);
    enterFromTop();
    return true;
}

void giftLayer::onEnter() {
    ModalLayer::onEnter();
    observers_.observe(message, [this](eng::Ref*) { close(); });
}

void giftLayer::onExit() {
    observers_.stopObserving();
    ModalLayer::onExit();
}

void giftLayer::BtnSelectCallback(eng::Ref* sender) {
    auto* button = dynamic_cast<Button*>(sender);
    // Presses during the slide out are dropped, so a second tap on Take cannot hand out the free
    // gift twice.
    if (!button || isClosing()) return;
    switch (button->getTag()) {
        case kClose:
            close();
            break;
        case kTake:
            // Cleared before the purchase is asked for, so the close that follows a credited pack
            // does not lead on to the coin shop.
            tout = false;
            if (kind_ == kGiftPack) {
                dealCoinPurchase(kGiftPackIndex);
            } else if (kind_ == kNewPlayerPack) {
                dealCoinPurchase(kNewPlayerPackIndex);
            } else {
                OverallSituation::getInstance()->dealNomony();
                if (taken_) taken_();
                close();
            }
            break;
        default:
            break;
    }
}

void giftLayer::onClosed() {
    if (tout) {
        tout = false;
        // The coin shop takes this offer's place.
        eng::Node* parent = getParent();
        // Read while the layer is still attached; after the removal below only these locals are
        // used.
        const int tag = getTag(), z = getLocalZOrder();
        removeFromParent();
        ModalLayer::toggleAt(
            parent, tag, z, [](eng::Node* n) { return dynamic_cast<ShopCoinLayer*>(n) != nullptr; },
            [] { return ShopCoinLayer::createLayer(); });
        return;
    }
    if (sixIn && sixInDone_) sixInDone_();
}
