// Counter: one rolling digit. Ten digit sprites stand in a vertical strip
// behind a clip the size of one digit; a new digit rolls the strip into view
// in 0.5 s.
#pragma once

#include <vector>

#include "platform/Engine.h"

class Counter : public eng::Node {
public:
    // sprites: the pictures of the digits 0..9, in order, all of one sheet
    // ("fruit.png"). nullptr unless there are exactly ten.
    static Counter* create(const std::vector<eng::Sprite*>& sprites, int digit);
    bool init(const std::vector<eng::Sprite*>& sprites, int digit);

    // Digits outside 0..9 are refused (logged).
    void setDigit(int digit);
    int getDigit() const { return digit_; }
    eng::Node* getStrip() const { return strip_; }

protected:
    Counter() = default;
    // The base's init, not hidden by the one above; only the factory calls either.
    using eng::Node::init;

private:
    int digit_ = 0;
    eng::SpriteBatchNode* strip_ = nullptr;  // a child of the clip; owned by the scene graph
};
