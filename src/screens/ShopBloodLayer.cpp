#include "screens/ShopBloodLayer.h"

#include "platform/Notification.h"
#include "profile/CounterMath.h"
#include "profile/Notifications.h"
#include "profile/OverallSituation.h"
#include "screens/Button.h"
#include "screens/Language.h"
#include "screens/VisibleRect.h"
#include "screens/giftLayer.h"

namespace {

constexpr const char* kNoticePicture = "gamescene/blood_notG.png";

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
    addCount(board, p->getcoin(), 0.655f, 0.8f, kCoinLabelTag);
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
    eng::NotificationCenter::getInstance()->addObserver(
        this, [this](eng::Ref*) { showCounts(); }, message);
}

void ShopBloodLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeObserver(this, message);
    ModalLayer::onExit();
}

void ShopBloodLayer::showCounts() {
    OverallSituation* p = OverallSituation::getInstance();
    showCount(kLivesLabelTag, p->getcurBlood());
    showCount(kCoinLabelTag, p->getcoin());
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

bool ShopBloodLayer::isNoticeShowing() const {
    return getChildByTag(kNoticeTag) != nullptr;
}

void ShopBloodLayer::buy(int price, int n) {
    if (isNoticeShowing() || isClosing()) return;
    OverallSituation* p = OverallSituation::getInstance();
    // The counters, not the last save: a life spent in a level is saved
    // only when the level ends, and the refusal must see it.
    const int maxLives = p->getblood();
    const int lives = p->getcurBlood();
    if ((n == 10 && maxLives >= 8) || (n != 10 && lives + n > maxLives)) {
        showNotice();
        return;
    }
    if (p->getcoin() < price) {
        if (giftLayer* gift = toggleAbove<giftLayer>([] { return giftLayer::createLayer(0); }))
            gift->setTout(true);
        return;
    }
    p->setcoin(counterPlus(p->getcoin(), -price));
    p->dealSucessBlood(n);
    eng::NotificationCenter::getInstance()->postNotification(message_pur_blood);
    close();
}

void ShopBloodLayer::showNotice() {
    eng::Sprite* notice = eng::Sprite::create(kNoticePicture);
    if (!notice) {
        eng::log("ShopBloodLayer: notice picture %s is missing", kNoticePicture);
        return;
    }
    eng::TextureCache::getInstance()->removeTextureForKey(kNoticePicture);
    const eng::Rect vr = VisibleRect::getVisibleRect();
    const float h = notice->getContentSize().height;
    const float x = vr.origin.x + vr.size.width * 0.5f;
    const eng::Vec2 above(x, vr.origin.y + vr.size.height + h);
    notice->setPosition(above);
    addChild(notice, 3, kNoticeTag);
    notice->runAction(eng::Sequence::create(
        eng::MoveTo::create(0.2f, eng::Vec2(x, vr.origin.y + vr.size.height * 0.5f)),
        eng::DelayTime::create(0.5f), eng::EaseSineIn::create(eng::MoveTo::create(0.2f, above)),
        eng::CallFuncN::create([](eng::Node* n) { n->removeFromParent(); })));
}
