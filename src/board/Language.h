// Language: a number label drawn from digit pictures (DigitPictures.h). The
// label's own frame is the first digit; the other digits are its children.
// It can also serve as a button: a completed tap inside it runs its callback.
//
// A label centred with setPositonSef stays centred on that point as its
// width changes; one placed with setPosition keeps its place (a later
// setPosition does not cancel an earlier centring: call setPositonSef again).
#pragma once

#include <functional>
#include <string>

#include "platform/Engine.h"

class Language : public eng::Sprite {
public:
    // nullptr when the first digit's picture does not exist.
    static Language* createWithSprite(int number, const std::string& code);
    // A time text "MM:SS"; nullptr when its first digit's picture does not exist.
    static Language* createWithSpriteString(const std::string& text, const std::string& code);

    bool init() override;

    // Shows a number (clamped to 0..999999). False only when init is true
    // and the first digit's picture cannot be used.
    bool setTextForPicture28(int number, const std::string& code, bool init);
    // Shows a five-character time text "MM:SS"; the same return rule. A text
    // of another shape is refused (logged) and leaves the label as it was.
    bool setTextForPictureString(const std::string& text, const std::string& code, bool init);
    // Centres the label on p (anchor (0, 0.5)).
    void setPositonSef(const eng::Vec2& p);

    bool touchHits(eng::Touch* touch) const;
    void scaleButtonTo(float scale);

    int getLastNum() const { return LastNum; }
    void setLastNum(int v) { LastNum = v; }
    bool getright() const { return right; }
    void setright(bool v) { right = v; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    float getWidth() const { return width_; }
    const std::string& getText() const { return text_; }
    const eng::Vec2& getCentrePoint() const { return centre_; }
    void setCallback(std::function<void(Language*)> cb) { callback_ = std::move(cb); }

protected:
    Language() = default;
    // init and the first text, for the two factories.
    bool initWithNumber(int number, const std::string& code);
    bool initWithText(const std::string& text, const std::string& code);

private:
    // Step shared by both texts: the first digit becomes the label's frame.
    bool showFirst(const std::string& frameName, float totalWidth, bool init);
    void addDigit(const std::string& frameName, float x);

    int LastNum = 0;
    bool right = false;
    bool enabled_ = true;
    float width_ = 0;
    eng::Vec2 centre_;
    bool centred_ = false;
    std::string text_;
    std::function<void(Language*)> callback_;
};
