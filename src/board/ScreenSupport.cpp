/*
 * Helpers for screens and dialogs that hang their work on the node they are given, so touch
 * guards, key listeners, slides, notices and purchase flights go when that node goes. The timed
 * effects are action sequences whose last step removes the moving node. Pictures loaded by file
 * name leave the texture cache as soon as their sprite exists. becomeCurrentScreen and
 * leaveCurrentScreen form a pair around a screen's life and share the profile's current-screen
 * entry.
 */
#include "board/ScreenSupport.h"

#include <algorithm>

#include "board/Cues.h"
#include "platform/VisibleRect.h"
#include "profile/OverallSituation.h"

namespace screens {

bool musicOn() {
    return OverallSituation::getInstance()->getmusicOn();
}

eng::Sprite* screenPicture(const std::string& file) {
    eng::Sprite* s = eng::Sprite::create(file);
    // Asking for the same file again loads it anew, which is the price of not holding a large
    // texture after its sprite has gone.
    eng::TextureCache::getInstance()->removeTextureForKey(file);
    return s;
}

void swallowAllTouches(eng::Node* dialog) {
    auto* touches = eng::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Returning true claims the touch, and swallowing then keeps it from listeners further down.
    // Scene graph priority asks nodes drawn higher first, so buttons on the dialog still get their
    // touch before this guard.
    touches->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches,
                                                                                               dialog);
}

void slideOutAndRemove(eng::Node* dialog, const eng::Vec2& to, float seconds) {
    // An entrance or an earlier slide still running would set the position too, so it is stopped
    // first. After a second call the slide starts afresh from where the dialog is, and the closing
    // steps still run once.
    dialog->stopAllActions();
    dialog->runAction(eng::Sequence::create(eng::EaseSineIn::create(eng::MoveTo::create(seconds, to)),
                                            eng::CallFuncN::create([](eng::Node* n) {
                                                cues::play(cues::kLayerOpenClose);
                                                // Removal comes before the texture sweep, because
                                                // textures the dialog's sprites still hold do not
                                                // count as unused. The dialog may be destroyed here,
                                                // so n is not touched afterwards.
                                                n->removeFromParent();
                                                eng::TextureCache::getInstance()->removeUnusedTextures();
                                            })));
}

void listenForKeyReleases(eng::Node* node, std::function<void(eng::KeyCode, eng::Event*)> released) {
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = std::move(released);
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
}

void becomeCurrentScreen(eng::Layer* screen, std::function<void(eng::KeyCode, eng::Event*)> released) {
    OverallSituation::getInstance()->setLayer(screen);
    listenForKeyReleases(screen, std::move(released));
}

void leaveCurrentScreen(eng::Layer* screen) {
    OverallSituation* profile = OverallSituation::getInstance();
    // The next screen may have registered before this one leaves; clearing without the check would
    // wipe out its entry.
    if (profile->getLayer() == screen) profile->setLayer(nullptr);
}

eng::Size visibleSize() {
    return VisibleRect::getVisibleRect().size;
}

}  // namespace screens

eng::Sprite* screens::dropNotice(eng::Node* parent, const char* picture, int z, int tag, float stay,
                                 std::function<void()> gone) {
    eng::Sprite* notice = parent ? eng::Sprite::create(picture) : nullptr;
    if (!notice) return nullptr;
    eng::TextureCache::getInstance()->removeTextureForKey(picture);
    const eng::Rect vr = VisibleRect::getVisibleRect();
    const float h = notice->getContentSize().height;
    const float x = vr.origin.x + vr.size.width * 0.5f;
    // One whole picture height above the top edge hides the centred picture fully: at 100 high,
    // its lower edge starts 50 above the screen. The exit uses the same point.
    const eng::Vec2 above(x, vr.origin.y + vr.size.height + h);
    notice->setPosition(above);
    parent->addChild(notice, z, tag);
    notice->runAction(eng::Sequence::create(
        eng::MoveTo::create(0.2f, eng::Vec2(x, vr.origin.y + vr.size.height * 0.5f)),
        eng::DelayTime::create(stay), eng::EaseSineIn::create(eng::MoveTo::create(0.2f, above)),
        eng::CallFuncN::create([gone = std::move(gone)](eng::Node* n) {
            // Removed first, so the notice's tag is already free on the parent when gone runs.
            n->removeFromParent();
            if (gone) gone();
        })));
    return notice;
}

void screens::flyBought(eng::Node* parent, const char* frame, const eng::Vec2& to, int z, int tag,
                        float delay) {
    eng::Sprite* flyer = parent ? eng::Sprite::createWithSpriteFrameName(frame) : nullptr;
    if (!flyer) return;
    const eng::Size v = visibleSize();
    flyer->setPosition(parent->convertToNodeSpace(eng::Vec2(0.5f * v.width, 0.5f * v.height)));
    // 65 points across at the start (a 26-point coin at 2.5 times), at most 40 on landing.
    const float across = std::max(1.0f, flyer->getContentSize().width);
    // A frame 26 wide starts at 2.5 and lands at 1, the cap; one 100 wide starts at 0.65 and lands
    // at 0.4. Counting the width as at least 1 avoids a division by zero.
    const float landing = std::min(1.0f, 40 / across);
    flyer->setScale(65 / across);
    parent->addChild(flyer, z, tag);
    const bool waits = delay > 0;
    flyer->setVisible(!waits);
    flyer->runAction(eng::Sequence::create(
        waits ? eng::DelayTime::create(delay) : nullptr, waits ? eng::Show::create() : nullptr,
        eng::Spawn::create(eng::EaseSineIn::create(eng::MoveTo::create(0.5f, to)),
                           eng::ScaleTo::create(0.5f, landing)),
        eng::CallFuncN::create([parent, to, z](eng::Node* n) {
            // The flyer may be destroyed here, so the ring is built from the captured values
            // alone.
            n->removeFromParent();
            if (eng::ParticleSystem* ring = eng::ParticleSystem::create("ExplodingRing.plist")) {
                ring->setPosition(to);
                ring->setAutoRemoveOnFinish(true);
                parent->addChild(ring, z);
            }
        })));
}
