/*
 * Draws a number or an MM:SS time as a row of digit pictures that can also be pressed like a
 * button. The sprite itself shows the first digit and child sprites show the rest. Creation runs
 * init and then a text setter with its init flag true; later calls with the flag false replace the
 * digits in place, using the stored width and centre to keep a centred label centred.
 */
#include "board/Language.h"

#include <cctype>
#include <cmath>

#include "board/DigitPictures.h"

Language* Language::createWithSprite(int number, const std::string& code) {
    return eng::createAndInit(new Language(), &Language::initWithNumber, number, code);
}

Language* Language::createWithSpriteString(const std::string& text, const std::string& code) {
    return eng::createAndInit(new Language(), &Language::initWithText, text, code);
}

bool Language::initWithNumber(int number, const std::string& code) {
    return init() && setTextForPicture28(number, code, true);
}

bool Language::initWithText(const std::string& text, const std::string& code) {
    return init() && setTextForPictureString(text, code, true);
}

bool Language::init() {
    if (!eng::Sprite::init()) return false;
    auto* touches = eng::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
        // A disabled label (a number drawn over a button) is not a target:
        // the touch goes on to what lies under it.
        if (!enabled_ || !touchHits(t)) return false;
        scaleButtonTo(0.9f);
        return true;
    };
    touches->onTouchEnded = [this](eng::Touch* t, eng::Event*) {
        // The scale is restored before the tests, so a release off the label or on a disabled one
        // still undoes the press. Sliding off before lifting therefore skips the callback.
        scaleButtonTo(1.0f);
        if (enabled_ && touchHits(t) && callback_) callback_(this);
    };
    touches->onTouchCancelled = [this](eng::Touch*, eng::Event*) { scaleButtonTo(1.0f); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    return true;
}

// With init true a missing first picture fails the creation. With init false the update goes on
// without it and returns true.
bool Language::showFirst(const std::string& frameName, float totalWidth, bool init) {
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (init) {
        if (!frame) return false;
        setSpriteFrame(frame);
        width_ = totalWidth;
        return true;
    }
    // Positions are left edges, so a new width needs a new x: with the centre at 100, going from
    // width 40 to 60 moves x from 80 to 70.
    if (centred_ && std::fabs(width_ - totalWidth) > 0.01f)
        setPosition(centre_.x - totalWidth * 0.5f, centre_.y);
    width_ = totalWidth;
    if (frame) setSpriteFrame(frame);  // a missing digit keeps the old looks (logged by the cache)
    // Clears the previous digits, so this must run before the callers add theirs.
    removeAllChildren();
    return true;
}

// x is the digit's left edge in the label's own space. A missing picture leaves a gap, as later
// offsets come from the digit widths and not from the sprites added.
void Language::addDigit(const std::string& frameName, float x) {
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frameName);
    if (!s) return;
    s->setAnchorPoint(eng::Vec2(0, 0));
    s->setPosition(x, 0);
    addChild(s);
}

// Needs splitDigits to return at least one digit. For 305 the sprite shows 3, the 0 stands at the
// width of 3, and the 5 at the widths of 3 and 0 together.
bool Language::setTextForPicture28(int number, const std::string& code, bool init) {
    LastNum = number;
    const std::vector<int> digits = splitDigits(number);
    float total = 0;
    for (int d : digits) total += float(getNumW(d, code));
    if (!showFirst(digitFrameName(code, digits[0]), total, init)) return false;
    float x = 0;
    for (std::size_t i = 1; i < digits.size(); ++i) {
        x += float(getNumW(digits[i - 1], code));
        addDigit(digitFrameName(code, digits[i]), x);
    }
    return true;
}

bool Language::setTextForPictureString(const std::string& text, const std::string& code, bool init) {
    auto digitAt = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(text[i])) != 0; };
    // The length test comes first and guards the indexing after it. A refused text such as "9:05"
    // leaves the current digits and text_ untouched.
    if (text.size() != 5 || !digitAt(0) || !digitAt(1) || text[2] != ':' || !digitAt(3) || !digitAt(4)) {
        eng::log("Language: refused time text \"%s\" (expected MM:SS)", text.c_str());
        return false;
    }
    text_ = text;
    const int d0 = text[0] - '0', d1 = text[1] - '0', d3 = text[3] - '0', d4 = text[4] - '0';
    const float w0 = float(getNumW(d0, code)), w1 = float(getNumW(d1, code));
    const float w3 = float(getNumW(d3, code)), w4 = float(getNumW(d4, code));
    // Extra room for the colon. With code "C" and digits 10 wide, the colon stands at 20, the
    // seconds at 28 and 38, and the total is 48.
    const float colon = code == "C" ? 8.0f : 0.0f;
    if (!showFirst(digitFrameName(code, d0), w0 + w1 + w3 + w4 + colon, init)) return false;
    addDigit(digitFrameName(code, d1), w0);
    addDigit("mao.png", w0 + w1);
    addDigit(digitFrameName(code, d3), w0 + w1 + colon);
    addDigit(digitFrameName(code, d4), w0 + w1 + colon + w3);
    return true;
}

// Remembers the centre so that showFirst can shift the label when its width changes. The anchor is
// the middle of the left edge, hence the half width taken off x.
void Language::setPositonSef(const eng::Vec2& p) {
    centre_ = p;
    centred_ = true;
    setAnchorPoint(eng::Vec2(0, 0.5f));
    setPosition(p.x - width_ * 0.5f, p.y);
}

bool Language::touchHits(eng::Touch* touch) const {
    const eng::Vec2 p = convertToNodeSpace(touch->getLocation());
    const eng::Size& s = getContentSize();
    return eng::Rect(0, 0, s.width, s.height).containsPoint(p);
}

void Language::scaleButtonTo(float scale) {
    setScale(scale);
}
