/*
 * Puts a modal buy-or-cancel question on the running scene and passes the choice to a callback.
 * ask finds the scene and adds the layer, init builds the board and keeps the callback in answer_,
 * and both buttons lead to BtnSelectCallback. An empty answer_ means there is no answer left to
 * give.
 */
#include "app/StoreAskLayer.h"

#include "board/Button.h"
#include "platform/Log.h"
#include "platform/VisibleRect.h"
#include "profile/OverallSituation.h"

namespace {

// The coin shop's pack picture that shows this many coins; "" for none.
const char* packPicture(int coins) {
    switch (coins) {
        case 30:
            return "shop_coin1.png";
        case 70:
            return "shop_coin2.png";
        case 130:
            return "shop_coin3.png";
        case 300:
            return "shop_coin4.png";
        default:
            return "";
    }
}

}  // namespace

// A true result means only that the question is showing; the answer comes later, from a button
// press.
bool StoreAskLayer::ask(int coins, std::function<void(bool)> answer) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) {
        eng::log("host: test store: no screen to ask on");
        return false;
    }
    StoreAskLayer* layer = createLayer(coins, std::move(answer));
    if (!layer) return false;
    scene->addChild(layer, kSceneZ, kSceneTag);
    return true;
}

StoreAskLayer* StoreAskLayer::createLayer(int coins, std::function<void(bool)> answer) {
    return eng::createAndInit(new StoreAskLayer(), coins, std::move(answer));
}

bool StoreAskLayer::init(int coins, std::function<void(bool)> answer) {
    if (!ModalLayer::init()) return false;
    answer_ = std::move(answer);
    eng::Sprite* board = addBoard("gamescene/ShopCoinBg.png", 0.5f, eng::Size(420, 520));
    auto press = [this](Button* b) { BtnSelectCallback(b); };
    addButton(board, "PackClose.png", kCancel, 0.92f, 0.915f, press);
    if (OverallSituation* p = OverallSituation::getInstanceIfAlive())
        addCount(board, p->getcoin(), 0.51f, 0.8f, 1);
    const char* pack = packPicture(coins);
    // With an amount that has no picture, the question still appears with its buttons.
    if (*pack) addPicture(board, pack, 0.5f, 0.5f, 1);
    addButton(board, "shop_buy.png", kBuy, 0.5f, 0.2f, press);
    enterFromTop();
    return true;
}

void StoreAskLayer::BtnSelectCallback(Button* button) {
    // Presses during closing or after an answer are ignored, so a double press cannot answer
    // twice.
    if (!button || isClosing() || !answer_) return;
    const bool buy = button->getTag() == kBuy;
    // An unknown tag returns before answer_ is taken, which leaves the question open.
    if (!buy && button->getTag() != kCancel) return;
    // Taken out first: the answer may open or close screens.
    std::function<void(bool)> answer = std::move(answer_);
    // A moved-from std::function is not guaranteed to be empty, and the check above relies on it
    // being so.
    answer_ = nullptr;
    close();
    answer(buy);
}
