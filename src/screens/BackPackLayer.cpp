/*
 * Shows the stock of eight props and keeps the counts current while the page is on stage. Button
 * tags are places in kTypes plus one, a rule that init, propTypeOf and showCounts share. A product
 * press stores its type in lastType_ and toggles the shop; the purchase notice carries no type
 * here, so bought takes the picture from lastType_ and then has the counts redrawn.
 */
#include "screens/BackPackLayer.h"

#include <string>

#include "board/Button.h"
#include "board/Language.h"
#include "platform/Notification.h"
#include "platform/VisibleRect.h"
#include "profile/Notifications.h"
#include "rules/PropCatalogue.h"
#include "screens/ShopPropLayer.h"

namespace {

// The prop type on each place of the board, left to right, top row first.
constexpr int kTypes[8] = {3, 0, 1, 2, 4, 6, 5, 7};

}  // namespace

int BackPackLayer::propTypeOf(int buttonTag) {
    // Tag 1 gives type 3 and tag 5 gives type 4; the close tag, -1, falls outside the range and
    // gives -1.
    return buttonTag >= 1 && buttonTag <= 8 ? kTypes[buttonTag - 1] : -1;
}

BackPackLayer* BackPackLayer::createLayer() {
    return eng::createAndInit(new BackPackLayer());
}

bool BackPackLayer::init() {
    if (!ModalLayer::init()) return false;
    eng::Sprite* board = addBoard("gamescene/BackPackBg.png", 0.5f, eng::Size(420, 500));
    auto press = [this](Button* b) { BtnSelectCallback(b); };
    addButton(board, "PackClose.png", kClose, 0.92f, 0.91f, press);
    for (int i = 0; i < 8; ++i) {
        // Four columns at about 0.16, 0.39, 0.61 and 0.84 of the width; i = 5 is the second place
        // of the lower row.
        const float fx = 0.16f + 0.2267f * float(i % 4);
        const float fy = i < 4 ? 0.6f : 0.33f;
        Button* b = addButton(board, getPicFromProp(kTypes[i]), i + 1, fx, fy, press);
        if (!b) continue;
        b->setScale(0.85f);
        if (Language* count = Language::createWithSprite(getNumFromPropType(kTypes[i]), "T")) {
            const eng::Size s = b->getContentSize();
            // The label hangs below the button's lower edge and, as its child, shrinks with the
            // 0.85 scale.
            count->setPositonSef(eng::Vec2(s.width * 0.5f, -14));
            b->addChild(count, 1, kCountTag);
        }
    }
    enterFromTop();
    return true;
}

void BackPackLayer::onEnter() {
    ModalLayer::onEnter();
    // The callbacks use this page, so they are registered on entering and dropped in onExit.
    observers_.observe(message_pur, [this](eng::Ref*) { bought(); });
    observers_.observe(message, [this](eng::Ref*) { showCounts(); });
}

void BackPackLayer::onExit() {
    observers_.stopObserving();
    ModalLayer::onExit();
}

void BackPackLayer::BtnSelectCallback(eng::Ref* sender) {
    auto* button = dynamic_cast<Button*>(sender);
    if (!button || isClosing()) return;
    const int type = propTypeOf(button->getTag());
    if (type >= 0) {
        // Set before the shop opens, since bought depends on it later.
        lastType_ = type;
        toggleAbove<ShopPropLayer>([type] { return ShopPropLayer::createLayer(type); });
    } else if (button->getTag() == kClose) {
        close();
    }
}

void BackPackLayer::showCounts() {
    eng::Sprite* board = getBoard();
    if (!board) return;
    for (int i = 0; i < 8; ++i) {
        auto* b = dynamic_cast<Button*>(board->getChildByTag(i + 1));
        auto* count = b ? dynamic_cast<Language*>(b->getChildByTag(kCountTag)) : nullptr;
        if (count) count->setTextForPicture28(getNumFromPropType(kTypes[i]), "T", false);
    }
}

// The bought item drops from the middle of the screen into the backpack
// drawn at the top of the board; the counts change as it lands.
void BackPackLayer::bought() {
    eng::Sprite* board = getBoard();
    const std::string picture = getPicFromProp(lastType_);
    eng::Sprite* item = !picture.empty() && board ? eng::Sprite::createWithSpriteFrameName(picture) : nullptr;
    // With no picture to fly, the new counts show at once.
    if (!item) {
        showCounts();
        return;
    }
    const eng::Size s = board->getContentSize();
    item->setPosition(s.width * 0.5f, s.height * 0.45f);
    item->setScale(0.8f);
    board->addChild(item, 5, kFlyingTag);
    item->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(0.5f, eng::Vec2(s.width * 0.5f, s.height * 0.8f)),
                           eng::ScaleTo::create(0.5f, 0.1f)),
        eng::CallFuncN::create([this](eng::Node* n) {
            // The item is removed on landing, half a second after the purchase notice, and only
            // then are the stocks read again.
            n->removeFromParent();
            showCounts();
        })));
}

void BackPackLayer::close() {
    closeTo(eng::Vec2(0, -VisibleRect::getVisibleRect().size.height * 0.5f));
}
