// The director: scenes, the frame loop, the design resolution.
#include "platform/Director.h"

#include <algorithm>
#include <chrono>

#include "platform/Action.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/Layer.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/Ref.h"
#include "platform/Scheduler.h"
#include "platform/Texture.h"

namespace eng {

namespace {
// Stays set until the director is fully deleted, so destructors run by that deletion can still
// find it.
Director* g_director = nullptr;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      events_(std::make_unique<EventDispatcher>()) {
    updateWinSize();
}

Director::~Director() {
    // Still reachable as the instance while the managers go: node destructors
    // they trigger look the managers up (and find null for the one going).
    events_.reset();
    actions_.reset();
    scheduler_.reset();
}

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

// Null before the first getInstance and after destroyInstance. Unlike getInstance it creates
// nothing, so clean-up code can ask without bringing a new director to life.
Director* Director::getInstanceIfAlive() {
    return g_director;
}

// Takes things down from the users to the used: scenes leave while the managers still work, the
// pool frees what they let go, and only then are leftover actions, timers, queued calls and
// listeners dropped. The second drain catches what those released.
void Director::destroyInstance() {
    Director* d = g_director;
    if (!d) return;
    d->purgeScenes();
    AutoreleasePool* pool = AutoreleasePool::getInstance();
    // Draining can free objects that autorelease others; a few rounds settle it.
    for (int i = 0; i < 8 && pool->size() > 0; ++i) pool->clear();
    d->actions_->removeAllActions();
    d->scheduler_->unscheduleAll();
    MainThreadQueue::getInstance()->clear();
    d->events_->removeAllEventListeners();
    for (int i = 0; i < 8 && pool->size() > 0; ++i) pool->clear();
    delete d;
    g_director = nullptr;
}

void Director::purgeScenes() {
    if (running_) {
        Scene* old = running_;
        // Cleared before the callbacks, so code they run finds no running scene; the local pointer
        // keeps the reference until release.
        running_ = nullptr;
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        old->cleanup();
        old->release();
    }
    if (next_) {
        // A waiting scene was never entered, so it needs no exit calls, only its reference given
        // back.
        next_->release();
        next_ = nullptr;
    }
}

void Director::runWithScene(Scene* scene) {
    if (running_ || next_) {
        log("runWithScene while a scene runs: replacing it");
    }
    replaceScene(scene);
    ended_ = false;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("replaceScene: null scene ignored");
        return;
    }
    // Retained before the waiting scene is released, so asking twice for the same scene cannot
    // free it in between.
    scene->retain();
    if (next_) next_->release();  // the last one asked for wins
    next_ = scene;
}

void Director::end() {
    // Only a request: the scenes are purged at the start of the next mainLoop, so the code that
    // called this can finish with its scene alive.
    purgeAtEnd_ = true;
}

void Director::setNextScene() {
    Scene* incoming = next_;
    // Emptied before any callback runs, so a replaceScene made from onExit or onEnter is kept for
    // the next frame.
    next_ = nullptr;
    Scene* old = running_;
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    // Takes over the reference that replaceScene made, so there is no further retain.
    running_ = incoming;
    if (running_) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
    // Released only once the new scene is up, so the old scene's destructor
    // sees the new one running.
    if (old) old->release();
}

void Director::setFrameSize(float w, float h) {
    frameSize_ = Size(w, h);
    updateWinSize();
}

void Director::setDesignResolutionSize(float w, float h, ResolutionPolicy p) {
    if (w <= 0 || h <= 0) {
        log("design resolution %gx%g refused", double(w), double(h));
        return;
    }
    designSize_ = Size(w, h);
    policy_ = p;
    updateWinSize();
}

void Director::updateWinSize() {
    float fw = frameSize_.width, fh = frameSize_.height;
    float dw = designSize_.width, dh = designSize_.height;
    // Without a usable frame size the design size stands in at scale 1, which also keeps the
    // divisions below from dividing by zero.
    if (fw <= 0 || fh <= 0 || dw <= 0 || dh <= 0) {
        winSize_ = designSize_;
        scale_ = 1;
        return;
    }
    // Example with a 480x320 design in a 960x720 frame: sx is 2 and sy is 2.25. FIXED_WIDTH gives
    // scale 2 and a 480x360 window, FIXED_HEIGHT gives 2.25 and about 427x320, and SHOW_ALL takes
    // the smaller factor, 2, and keeps 480x320.
    float sx = fw / dw, sy = fh / dh;
    switch (policy_) {
        case ResolutionPolicy::FIXED_WIDTH:
            scale_ = sx;
            winSize_ = Size(dw, fh / sx);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            scale_ = sy;
            winSize_ = Size(fw / sy, dh);
            break;
        case ResolutionPolicy::SHOW_ALL:
            scale_ = std::min(sx, sy);
            winSize_ = designSize_;
            break;
        case ResolutionPolicy::EXACT_FIT:
            scale_ = sx;
            winSize_ = designSize_;
            break;
    }
}

Size Director::getVisibleSize() const {
    return winSize_;
}

Vec2 Director::getVisibleOrigin() const {
    return Vec2(0, 0);
}

void Director::pause() {
    // Holds back only the scheduler and the actions; mainLoop still switches scenes, advances the
    // clock and draws.
    paused_ = true;
}
void Director::resume() {
    paused_ = false;
}

void Director::drawScene() {
    if (renderer_ && running_) running_->visit(renderer_, AffineTransform::identity(), false);
}

// Runs one frame: a pending end, then queued host answers and textures, the scene switch, clock,
// updates and drawing. After an end has been handled only the pool is still cleared, until
// runWithScene starts things again.
void Director::mainLoop(float dt) {
    using WallClock = std::chrono::steady_clock;
    const WallClock::time_point begun = WallClock::now();
    double drawSeconds = 0;
    if (dt < 0) dt = 0;
    if (purgeAtEnd_) {
        purgeAtEnd_ = false;
        purgeScenes();
        ended_ = true;
    }
    if (!ended_) {
        // Host answers first: the frame then sees the profile they change.
        MainThreadQueue::getInstance()->drain();
        TextureCache::getInstance()->deliverAhead();
        // Switched before the updates, so a new scene gets its first update and is drawn in this
        // same frame.
        if (next_) setNextScene();
        Clock::getInstance()->advance(dt);
        if (!paused_) {
            scheduler_->update(dt);
            // The scale is read after the scheduler's update, so a change made by a timer already
            // applies to this frame's actions. At scale 0.5 a step of 0.02 moves them by 0.01.
            actions_->update(dt * scheduler_->getTimeScale());
        }
        if (renderer_) {
            const WallClock::time_point drawBegun = WallClock::now();
            drawScene();
            drawSeconds = std::chrono::duration<double>(WallClock::now() - drawBegun).count();
        }
        ++frames_;
    }
    // Outside the ended_ check so that objects autoreleased during the purge are freed too.
    // Autoreleased objects that nobody retained live until here.
    AutoreleasePool::getInstance()->clear();
    // Drawing is taken out: a frame of 10 ms with 6 ms of drawing records 4 ms.
    lastUpdateSeconds_ = std::chrono::duration<double>(WallClock::now() - begun).count() - drawSeconds;
}

}  // namespace eng
