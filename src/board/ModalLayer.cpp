/*
 * Gives the game's dialogs their common body: a layer that takes the touches, a dimmed backdrop, a
 * board picture, and buttons, pictures and number labels placed on it by fractions of the parent's
 * size. addBoard comes first, because the count and flight helpers find the board by its tag and
 * do nothing without it. Entering the scene slides the layer in from above; closing slides it out,
 * calls onClosed and removes it. The static functions work on a parent's children and use tags
 * both to find a dialog and to rank open ones.
 */
#include "board/ModalLayer.h"

#include "board/Button.h"
#include "board/Cues.h"
#include "board/Language.h"
#include "board/ScreenSupport.h"
#include "platform/VisibleRect.h"
#include "profile/OverallSituation.h"

namespace {

constexpr float kEnterSeconds = 0.3f;
constexpr float kCoinBeforeCount = 26;  // points from a coin count's left end to the coin drawn before it
const eng::Color4B kDim(20, 8, 30, 150);

// Searches depth first and tests a child before its descendants. The type is checked along with
// the tag, so another kind of node with the same tag is passed over and its children are still
// searched.
Button* findButtonUnder(const eng::Node* node, int tag) {
    for (eng::Node* child : node->getChildren()) {
        if (!child) continue;
        if (auto* b = dynamic_cast<Button*>(child); b && b->getTag() == tag) return b;
        if (Button* b = findButtonUnder(child, tag)) return b;
    }
    return nullptr;
}

}  // namespace

void playLayerCue() {
    cues::play(cues::kLayerOpenClose);
}

bool ModalLayer::init() {
    if (!eng::Layer::init()) return false;
    auto* touches = eng::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Claiming every touch, together with swallowing, keeps taps from reaching what lies behind
    // the dialog. Nodes drawn in front of the layer are offered the touch earlier, so the dialog's
    // own buttons can still answer.
    touches->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    return true;
}

eng::Sprite* ModalLayer::addBoard(const std::string& file, float fy, eng::Size fallback) {
    const eng::Rect vr = VisibleRect::getVisibleRect();
    // The dim covers the screen wherever the layer slides, so it is made
    // larger than the screen and centred on it.
    eng::LayerColor* dim = eng::LayerColor::create(kDim, vr.size.width * 3, vr.size.height * 3);
    // With a visible height of 960 and origin 0 the dim spans -960 to 1920. Raised by 960 at the
    // start of the slide it spans 0 to 2880, which still covers the screen.
    dim->setPosition(vr.origin.x - vr.size.width, vr.origin.y - vr.size.height);
    addChild(dim, -1, kDimTag);
    eng::Sprite* board = eng::Sprite::create(file);
    if (!board) {
        eng::log("%s: board picture %s is missing", dialogName(), file.c_str());
        // An empty sprite of the fallback size takes the picture's place, so the caller gets a
        // board in either case and the fractions used to place its children still give sensible
        // points.
        board = eng::Sprite::create();
        board->setContentSize(fallback);
    }
    board->setPosition(vr.origin.x + vr.size.width * 0.5f, vr.origin.y + vr.size.height * fy);
    addChild(board, 0, kBoardTag);
    // The sprite holds its own reference to the texture, so the picture stays visible; dropping
    // the cache entry lets the memory go once nothing else uses it.
    eng::TextureCache::getInstance()->removeTextureForKey(file);
    return board;
}

eng::Sprite* ModalLayer::getBoard() const {
    return dynamic_cast<eng::Sprite*>(getChildByTag(kBoardTag));
}

// fx and fy are fractions of the parent's content size: 0.5 and 0.1 on a 400x300 parent give (200,
// 30). The parent must not be null. A missing picture gives nullptr, and the dialog goes on
// without that button.
Button* ModalLayer::addButton(eng::Node* parent, const std::string& frame, int tag, float fx, float fy,
                              std::function<void(Button*)> press) {
    Button* b = Button::createWithSpriteFrame(frame);
    if (!b) {
        eng::log("%s: button %d has no picture %s", dialogName(), tag, frame.c_str());
        return nullptr;
    }
    const eng::Size s = parent->getContentSize();
    b->setPosition(s.width * fx, s.height * fy);
    b->setCallback(std::move(press));
    parent->addChild(b, 2, tag);
    return b;
}

// `gone` carries the caller's next step, so when the notice cannot be shown it is run here at once
// rather than lost.
void ModalLayer::dropNotice(const char* picture, const std::function<void()>& gone) {
    if (!screens::dropNotice(this, picture, 3, kNoticeTag, 0.5f, gone)) {
        eng::log("%s: notice picture %s is missing", dialogName(), picture);
        if (gone) gone();
    }
}

eng::Sprite* ModalLayer::pinCostBadge(Button* button, const std::string& frame) {
    // A null button is accepted, so the result of addButton can be passed in unchecked.
    eng::Sprite* badge = button ? eng::Sprite::createWithSpriteFrameName(frame) : nullptr;
    if (!badge) return nullptr;
    const eng::Size s = button->getContentSize();
    // On the lower corner, off the words: the label buttons keep their ends
    // clear, and the dialogs keep a gap under their buttons.
    badge->setPosition(s.width - 16, 2);
    button->addChild(badge, 3, kCostBadgeTag);
    return badge;
}

void ModalLayer::addButtons(eng::Node* parent, const std::vector<DialogButton>& buttons,
                            const std::function<void(Button*)>& press) {
    // addButton takes the callback by value, so each button owns a copy; the shared handler tells
    // them apart by the Button it is given.
    for (const DialogButton& b : buttons) addButton(parent, b.frame, b.tag, b.fx, b.fy, press);
}

Language* ModalLayer::addNumber(eng::Node* parent, int number, const std::string& code, float fx, float fy,
                                int tag) {
    Language* label = Language::createWithSprite(number, code);
    if (!label) return nullptr;
    const eng::Size s = parent->getContentSize();
    // Centring through setPositonSef keeps the number in the middle when its digit count changes,
    // unlike addCount, which fixes the left end.
    label->setPositonSef(eng::Vec2(s.width * fx, s.height * fy));
    parent->addChild(label, 3, tag);
    return label;
}

// The left end stays put and the count grows to the right, say from 99 to 100. showCoinsCredited
// relies on this when it aims at the coin beside the number.
Language* ModalLayer::addCount(eng::Node* parent, int number, float fx, float fy, int tag) {
    Language* count = Language::createWithSprite(number, "E");
    if (!count) return nullptr;
    const eng::Size s = parent->getContentSize();
    count->setAnchorPoint(eng::Vec2(0, 0.5f));
    count->setPosition(s.width * fx, s.height * fy);
    parent->addChild(count, 3, tag);
    return count;
}

// Redraws the label in place with the same digit code, "E", that addCount used. Without a board or
// a label under the tag nothing happens.
void ModalLayer::showCount(int tag, int number) {
    eng::Sprite* board = getBoard();
    if (auto* count = board ? dynamic_cast<Language*>(board->getChildByTag(tag)) : nullptr)
        count->setTextForPicture28(number, "E", false);
}

// The number is refreshed in any case, but the coin flies only if this is the topmost open dialog
// that shows coins. With two such dialogs tagged 10 and 12, a call on 10 updates its count and
// stops there. A closing dialog gets no flight either.
void ModalLayer::showCoinsCredited() {
    showCount(kCoinCountTag, OverallSituation::getInstance()->getcoin());
    eng::Sprite* board = getBoard();
    eng::Node* count = board ? board->getChildByTag(kCoinCountTag) : nullptr;
    if (!count || coinsShownOn(getParent(), getTag()) != this) return;
    // Onto the coin drawn just left of the count.
    flyOnto("coin.png", count->getPosition() - eng::Vec2(kCoinBeforeCount, 0));
}

void ModalLayer::flyOnto(const char* frame, const eng::Vec2& to) {
    if (eng::Sprite* board = getBoard()) screens::flyBought(board, frame, to, 4, kBoughtFlightTag);
}

void ModalLayer::flyOntoButton(const char* frame, int tag) {
    eng::Sprite* board = getBoard();
    Button* button = findButton(tag);
    // A button nested deeper has its position in its own parent's coordinates, which would send
    // the flight to the wrong place, so only direct children of the board are used.
    if (board && button && button->getParent() == board) flyOnto(frame, button->getPosition());
}

bool ModalLayer::showsCoins() const {
    eng::Sprite* board = getBoard();
    return board && board->getChildByTag(kCoinCountTag);
}

// The highest tag wins whatever the child order. Dialogs on their way out are left out, so a coin
// is not sent to a board that is leaving; topmostOn does count them.
ModalLayer* ModalLayer::coinsShownOn(const eng::Node* parent, int firstTag) {
    if (!parent) return nullptr;
    ModalLayer* top = nullptr;
    for (eng::Node* child : parent->getChildren()) {
        auto* d = dynamic_cast<ModalLayer*>(child);
        if (d && d->getTag() >= firstTag && !d->isClosing() && d->showsCoins() &&
            (!top || d->getTag() > top->getTag()))
            top = d;
    }
    return top;
}

// The cache is left alone here, unlike in addFilePicture, because a frame shares its texture with
// the rest of its sheet.
eng::Sprite* ModalLayer::addPicture(eng::Node* parent, const std::string& frame, float fx, float fy, int z) {
    eng::Sprite* p = eng::Sprite::createWithSpriteFrameName(frame);
    if (!p) {
        eng::log("%s: no picture %s", dialogName(), frame.c_str());
        return nullptr;
    }
    const eng::Size s = parent->getContentSize();
    p->setPosition(s.width * fx, s.height * fy);
    parent->addChild(p, z);
    return p;
}

eng::Sprite* ModalLayer::addFilePicture(eng::Node* parent, const std::string& file, float fx, float fy) {
    eng::Sprite* p = eng::Sprite::create(file);
    if (!p) {
        eng::log("%s: no picture %s", dialogName(), file.c_str());
        return nullptr;
    }
    const eng::Size s = parent->getContentSize();
    p->setPosition(s.width * fx, s.height * fy);
    parent->addChild(p, 1);
    eng::TextureCache::getInstance()->removeTextureForKey(file);
    return p;
}

void ModalLayer::onEnter() {
    eng::Layer::onEnter();
    // Only the first entry slides; if the node leaves the scene and enters again, it stays where
    // it is.
    if (!enterPending_) return;
    enterPending_ = false;
    const eng::Rect vr = VisibleRect::getVisibleRect();
    // The position set before the layer was added is where the slide ends, so it has to be read
    // before the layer is moved up.
    const eng::Vec2 home = getPosition();
    setPosition(home.x, home.y + vr.size.height);
    playLayerCue();
    runAction(eng::EaseSineOut::create(eng::MoveTo::create(kEnterSeconds, home)));
}

// The flag makes closing a one-time event: a second call during the slide neither restarts it nor
// runs onClosed twice. Stopping the actions ends an entry slide still under way, which would
// otherwise pull the layer the other way.
void ModalLayer::closeTo(const eng::Vec2& to, float seconds) {
    if (closing_) return;
    closing_ = true;
    stopAllActions();
    runAction(eng::Sequence::create(eng::EaseSineIn::create(eng::MoveTo::create(seconds, to)),
                                    eng::CallFunc::create([this] {
                                        playLayerCue();
                                        // Keeps the layer alive through its own removal.
                                        retain();
                                        // Called before the removal, so an override can still
                                        // reach the parent.
                                        onClosed();
                                        removeFromParent();
                                        eng::TextureCache::getInstance()->removeUnusedTextures();
                                        release();
                                    })));
}

void ModalLayer::close() {
    closeTo(eng::Vec2(0, VisibleRect::getVisibleRect().size.height));
}

Button* ModalLayer::findButton(int tag) const {
    return findButtonUnder(this, tag);
}

// Tags below firstTag are ignored, and of two equal tags the earlier child is kept.
ModalLayer* ModalLayer::topmostOn(const eng::Node* parent, int firstTag) {
    if (!parent) return nullptr;
    ModalLayer* top = nullptr;
    for (eng::Node* child : parent->getChildren()) {
        auto* d = dynamic_cast<ModalLayer*>(child);
        if (d && d->getTag() >= firstTag && (!top || d->getTag() > top->getTag())) top = d;
    }
    return top;
}

// A null result has several causes: no parent, a dialog of the same kind that is now closing, or a
// `make` that failed. Callers cannot read it as an error.
ModalLayer* ModalLayer::toggleAt(eng::Node* parent, int tag, int z,
                                 const std::function<bool(eng::Node*)>& sameKind,
                                 const std::function<ModalLayer*()>& make) {
    if (!parent) return nullptr;
    eng::Node* open = parent->getChildByTag(tag);
    if (auto* d = dynamic_cast<ModalLayer*>(open); d && !d->isClosing()) {
        // The same kind slides out through close. Another kind is removed directly, which skips
        // closeTo and with it the slide, the cue and onClosed.
        if (sameKind(d)) {
            d->close();
            return nullptr;
        }
        // Another kind in that place gives way at once.
        d->removeFromParent();
    }
    ModalLayer* d = make();
    if (!d) return nullptr;
    // If the parent is already running, adding the dialog triggers onEnter and the slide, so
    // `make` must have set its final position by now.
    parent->addChild(d, z, tag);
    return d;
}
