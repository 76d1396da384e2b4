// Button: the push button every screen uses. A press plays the button cue,
// shrinks and regrows the button in 0.2 s and then runs the callback once;
// taps during that animation are refused, so a double tap fires once.
#pragma once

#include <functional>
#include <string>

#include "platform/Engine.h"

class Button : public eng::Sprite {
public:
    // nullptr when the frame is unknown.
    static Button* createWithSpriteFrame(const std::string& frameName);

    bool initWithFrameName(const std::string& frameName);

    // Draws a number on the button the first time only. centred: in the
    // middle; otherwise a little higher (0.65 of the height, 0.6 for a
    // multiple of ten).
    void setTextForPicture(int number, const std::string& code, bool centred);
    eng::Sprite* getNumberSprite() const { return number_; }

    int getType() const { return Type; }
    void setType(int v) { Type = v; }
    bool getclickHav() const { return clickHav; }
    void setclickHav(bool v) { clickHav = v; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isPressed() const { return pressed_; }
    void setCallback(std::function<void(Button*)> cb) { callback_ = std::move(cb); }

    bool touchHits(eng::Touch* touch) const;

protected:
    Button() = default;

private:
    bool onPress(eng::Touch* touch);

    int Type = -1;
    bool clickHav = false;
    bool enabled_ = true;
    bool pressed_ = false;
    float restScaleX_ = 1, restScaleY_ = 1;
    eng::Sprite* number_ = nullptr;  // a child; owned by the scene graph
    std::function<void(Button*)> callback_;
};
