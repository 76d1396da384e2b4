// Per-target timers.
//
// A timer fires when its accumulated time reaches the interval (after the
// initial delay); one long frame fires it once, not several times. Scheduling
// a key that is already scheduled on the target only changes its interval.
// Unscheduling (also itself) from inside a callback is safe: the entry is
// marked and removed after the pass. Update callbacks (every frame, interval
// 0) run before interval timers, in the order they were scheduled.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/Node.h"

namespace eng {

class Scheduler {
public:
    ~Scheduler();
    void schedule(const SchedulerFunc& fn, Node* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const std::string& key, const Node* target);
    void unscheduleAllForTarget(const Node* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    // Runs fn on the main thread at the start of the next frame; any thread
    // may call it (MainThreadQueue).
    void performFunctionInMainThread(std::function<void()> fn);

    void update(float dt);
    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }
    std::size_t timerCount() const;

private:
    struct Timer {
        Node* target;
        std::string key;
        SchedulerFunc fn;
        float interval, delay;
        double elapsed;
        unsigned repeat, timesExecuted;
        bool useDelay, paused, removed;
    };
    Timer* findLive(const std::string& key, const Node* target) const;
    void runPass(bool updatePass, float dt);
    void fire(Timer* t, float dt);
    void markRemoved(Timer* t);
    void purgeRemoved();

    std::vector<Timer*> timers_;
    std::vector<Timer*> added_;            // scheduled during a pass; merged after it
    std::set<const Node*> pausedTargets_;  // lookups only, never iterated
    bool updating_ = false;
    bool dirty_ = false;  // a timer is marked or waits in added_
    float timeScale_ = 1;
};

}  // namespace eng
