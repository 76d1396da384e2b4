// The headless backend: the real director stepped at 1/60 s, no window.
#include "platform/Headless.h"

#include <cmath>
#include <memory>

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/Event.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/Notification.h"
#include "platform/Random.h"
#include "platform/SpriteFrame.h"
#include "platform/Texture.h"

namespace eng {

namespace {
// Shared by setUp and tearDown, so a run starts from the same emptied state even when the one
// before it was never torn down. FileUtils is not touched: its paths carry over.
void freeRun() {
    Director::destroyInstance();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    NotificationCenter::getInstance()->reset();
    AutoreleasePool::getInstance()->clear();
}
}  // namespace

void Headless::setUp(const Options& o) {
    freeRun();
    // Fetched only after freeRun(), which destroyed the previous director; a pointer taken earlier
    // would dangle.
    Director* d = Director::getInstance();
    d->setFrameSize(o.frameWidth, o.frameHeight);
    d->setDesignResolutionSize(o.designWidth, o.designHeight, ResolutionPolicy::FIXED_WIDTH);
    d->setAnimationInterval(kStep);
    Clock::getInstance()->setFixed(o.clockStart);
    // Any negative seed, not just -1, falls back to the clock start cut to whole seconds: a start
    // of 1.9 seeds with 1. A seed of 0 is used as it is.
    eng::srand48(o.seed >= 0 ? o.seed : static_cast<long>(o.clockStart));
    resetAssetCounters();
    SimpleAudioEngine::getInstance()->setBackend(std::make_unique<SilentAudioBackend>());
    FileUtils* fu = FileUtils::getInstance();
    if (!o.packageRoot.empty()) fu->setPackageRoot(o.packageRoot);
    if (!o.writablePath.empty()) fu->setWritablePath(o.writablePath);
}

void Headless::tearDown() {
    freeRun();
}

void Headless::step(int frames) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(kStep);
}

void Headless::stepSeconds(float seconds) {
    if (seconds <= 0) return;
    // 0.2 s is 12 frames, not 11 because of rounding in 1/60.
    int frames = static_cast<int>(std::ceil(double(seconds) / double(kStep) - 1e-3));
    // The tolerance above can round a tiny positive time down to zero: 0.00001 s is 0.0006 frames,
    // less 0.001, and its ceiling is 0. One frame still runs, so a positive wait always advances.
    step(frames < 1 ? 1 : frames);
}

void Headless::touchBegan(const Vec2& p, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouch(EventDispatcher::TouchPhase::BEGAN, id, p);
}

void Headless::touchMoved(const Vec2& p, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouch(EventDispatcher::TouchPhase::MOVED, id, p);
}

void Headless::touchEnded(const Vec2& p, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouch(EventDispatcher::TouchPhase::ENDED, id, p);
}

void Headless::tap(const Vec2& p, int id) {
    touchBegan(p, id);
    touchEnded(p, id);
}

// With 6 frames from x = 0 to x = 60, the moves land at 10, 20, up to 60, each after its own step.
// The end follows the last move with no step between them.
void Headless::drag(const Vec2& a, const Vec2& b, int frames, int id) {
    touchBegan(a, id);
    for (int i = 1; i <= frames; ++i) {
        step();
        float t = float(i) / float(frames);
        touchMoved(a + (b - a) * t, id);
    }
    // With no frames the loop never runs, nor does its division by frames; the touch still gets
    // one move to b before it ends.
    if (frames <= 0) touchMoved(b, id);
    touchEnded(b, id);
}

void Headless::keyBack() {
    EventDispatcher* e = Director::getInstance()->getEventDispatcher();
    e->dispatchKey(KeyCode::KEY_BACK, true);
    e->dispatchKey(KeyCode::KEY_BACK, false);
}

}  // namespace eng
