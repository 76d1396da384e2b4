// The director: the running scene, the frame loop and the shared managers.
//
// One frame (mainLoop(dt)): the functions posted to the main thread run
// first (MainThreadQueue: host answers); then the pending scene switch (old
// scene onExitTransitionDidStart and onExit, new scene onEnter and
// onEnterTransitionDidFinish, old scene released); then the scheduler runs
// (update callbacks, timers, then actions); then the scene is drawn when a
// renderer is attached; finally the autorelease pool is drained.
#pragma once

#include <memory>

#include "platform/Geometry.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

enum class ResolutionPolicy { FIXED_WIDTH, FIXED_HEIGHT, SHOW_ALL, EXACT_FIT };

class Director {
public:
    static Director* getInstance();
    // Ends the run: releases the scenes and managers (tests call it between cases).
    static void destroyInstance();
    // The director if one exists; never creates one (destructors use it).
    static Director* getInstanceIfAlive();

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);  // takes effect at the start of the next frame
    Scene* getRunningScene() const { return running_; }
    void end();  // the scene is released at the next frame; the loop stops
    bool isEnded() const { return ended_; }

    // Window (frame) size in pixels and the design resolution.
    void setFrameSize(float w, float h);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy p);
    Size getWinSize() const { return winSize_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getContentScale() const { return scale_; }  // frame pixels per design point

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool) {}

    void mainLoop(float dt);
    unsigned getTotalFrames() const { return frames_; }
    // Wall time the last mainLoop spent before drawing (scene switch,
    // schedules, actions, the pool), for frame statistics.
    double getLastUpdateSeconds() const { return lastUpdateSeconds_; }
    void pause();  // stops scheduler and actions; frames still drain the pool
    void resume();
    bool isPaused() const { return paused_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actions_.get(); }
    EventDispatcher* getEventDispatcher() const { return events_.get(); }
    void setRenderer(Renderer* r) { renderer_ = r; }  // not owned
    Renderer* getRenderer() const { return renderer_; }
    void drawScene();

private:
    Director();
    ~Director();
    void setNextScene();
    void updateWinSize();
    void purgeScenes();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> events_;
    Renderer* renderer_ = nullptr;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    Size frameSize_{480, 720}, designSize_{480, 480}, winSize_{480, 720};
    ResolutionPolicy policy_ = ResolutionPolicy::FIXED_WIDTH;
    float scale_ = 1;
    double interval_ = 1.0 / 60;
    unsigned frames_ = 0;
    double lastUpdateSeconds_ = 0;
    bool paused_ = false, ended_ = false, animating_ = true, purgeAtEnd_ = false;
};

}  // namespace eng
