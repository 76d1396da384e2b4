/*
 * Turns a touch on a sprite into one delayed callback, and can draw a number on that sprite.
 * initWithFrameName registers the listener that hands touches to onPress, which starts the
 * animation whose last step runs the callback. pressed_ spans that animation and blocks further
 * presses; the saved scale lets a cancelled touch restore the button's size.
 */
#include "board/Button.h"

#include "board/Cues.h"
#include "board/DigitPictures.h"

Button* Button::createWithSpriteFrame(const std::string& frameName) {
    return eng::createAndInit(new Button(), &Button::initWithFrameName, frameName);
}

bool Button::initWithFrameName(const std::string& frameName) {
    if (!eng::SpriteFrameCache::getInstance()->hasSpriteFrame(frameName)) {
        eng::log("Button: no frame \"%s\"", frameName.c_str());
        return false;
    }
    if (!initWithSpriteFrameName(frameName)) return false;
    auto* touches = eng::EventListenerTouchOneByOne::create();
    // Only a touch that onPress accepts is swallowed; one refused by a disabled or busy button
    // goes on to whatever lies behind.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](eng::Touch* t, eng::Event*) { return onPress(t); };
    // Back to the size it had before the press: the map draws some buttons
    // smaller than their picture.
    touches->onTouchCancelled = [this](eng::Touch*, eng::Event*) { setScale(restScaleX_, restScaleY_); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    return true;
}

bool Button::touchHits(eng::Touch* touch) const {
    // Node space already undoes the button's position and scale, so the unscaled content size is
    // the right rectangle even for a shrunken button.
    const eng::Vec2 p = convertToNodeSpace(touch->getLocation());
    const eng::Size& s = getContentSize();
    return eng::Rect(0, 0, s.width, s.height).containsPoint(p);
}

bool Button::onPress(eng::Touch* touch) {
    if (!enabled_ || pressed_ || !touchHits(touch)) return false;
    cues::play(cues::kButton);
    pressed_ = true;
    restScaleX_ = getScaleX();
    restScaleY_ = getScaleY();
    // The factor is relative to the current scale: a button drawn at 0.8 goes to 0.72 and back to
    // 0.8.
    eng::ScaleBy* shrink = eng::ScaleBy::create(0.1f, 0.9f);
    runAction(eng::Sequence::create(shrink, shrink->reverse(), eng::CallFunc::create([this] {
                                        pressed_ = false;
                                        // The callback may remove this button (a dialog closing); nothing
                                        // below may touch it afterwards.
                                        if (callback_) callback_(this);
                                    })));
    return true;
}

void Button::setTextForPicture(int number, const std::string& code, bool centred) {
    if (number_) return;
    const std::vector<int> digits = splitDigits(number);
    float total = 0;
    for (int d : digits) total += float(getNumW(d, code));
    eng::Sprite* first = eng::Sprite::createWithSpriteFrameName(digitFrameName(code, digits[0]));
    if (!first) return;
    // Uses the number as passed, while the digits come from the clamped value.
    const float g = centred ? 0.5f : (number % 10 == 0 ? 0.6f : 0.65f);
    const eng::Size& size = getContentSize();
    first->setAnchorPoint(eng::Vec2(0, 0.5f));
    // Later digits are children of the first, placed from its left edge. For 12 in font "C" the
    // widths are 10 and 14, so the first starts 12 left of the middle and the second sits at x =
    // 10.
    first->setPosition(size.width * 0.5f - total * 0.5f, g * size.height);
    addChild(first);
    float x = 0;
    for (std::size_t i = 1; i < digits.size(); ++i) {
        x += float(getNumW(digits[i - 1], code));
        eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(digitFrameName(code, digits[i]));
        if (!s) continue;
        s->setAnchorPoint(eng::Vec2(0, 0));
        s->setPosition(x, 0);
        first->addChild(s);
    }
    // Set only on success, so a call that failed on the first digit can be repeated.
    number_ = first;
}
