/*
 * Shows one digit by sliding a vertical strip of ten sprites behind a fixed window. init builds
 * the strip, the stencil and the clip, and setDigit later moves only the strip, finding its target
 * by tag.
 */
#include "platform/Counter.h"

Counter* Counter::create(const std::vector<eng::Sprite*>& sprites, int digit) {
    return eng::createAndInit(new Counter(), sprites, digit);
}

bool Counter::init(const std::vector<eng::Sprite*>& sprites, int digit) {
    if (!eng::Node::init()) return false;
    if (sprites.size() != 10) {
        eng::log("Counter: needs ten digit sprites, got %zu", sprites.size());
        return false;
    }
    // All ten are checked before any is moved or given a parent, so a refused list leaves the
    // sprites untouched.
    for (eng::Sprite* s : sprites) {
        if (!s) {
            eng::log("Counter: a digit sprite is missing");
            return false;
        }
    }
    strip_ = eng::SpriteBatchNode::create("fruit.png", 29);
    if (!strip_) return false;
    for (int i = 0; i < 10; ++i) {
        eng::Sprite* s = sprites[std::size_t(i)];
        // With sprites 30 high, digit 4 stands at y = 120, and the strip at y = -120 brings it
        // into the window. The tag equals the digit.
        s->setPosition(0, float(i) * s->getContentSize().height);
        strip_->addChild(s, 0, i);
    }
    digit_ = (digit >= 0 && digit <= 9) ? digit : 0;
    const eng::Size size = sprites[std::size_t(digit_)]->getContentSize();
    const float w = size.width * 0.5f, h = size.height * 0.5f;
    eng::DrawNode* stencil = eng::DrawNode::create();
    const eng::Vec2 corners[4] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    stencil->drawPolygon(corners, 4, eng::Color4F(1, 1, 1, 1), 0, eng::Color4F(1, 1, 1, 1));
    eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
    clip->addChild(strip_);
    addChild(clip);
    strip_->setPosition(0, -sprites[std::size_t(digit_)]->getPositionY());
    return true;
}

void Counter::setDigit(int digit) {
    if (digit < 0 || digit > 9) {
        eng::log("Counter: refused digit %d", digit);
        return;
    }
    if (digit == digit_ || !strip_) return;
    // Changes at once, so getDigit gives the new digit while the strip still rolls.
    digit_ = digit;
    eng::Node* target = strip_->getChildByTag(digit);
    if (!target) return;
    // Ends a roll still under way, so two moves never pull at the strip; the new one starts from
    // wherever it stands.
    strip_->stopActionByTag(0);
    eng::Action* roll = eng::MoveTo::create(0.5f, eng::Vec2(0, -target->getPositionY()));
    roll->setTag(0);
    strip_->runAction(roll);
}
