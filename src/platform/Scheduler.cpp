// Per-target timers.
//
// Timers never own their targets; a node's cleanup and destructor unschedule
// everything it has. During a pass, unscheduling only marks the timer and
// new timers wait in added_; both are settled when the pass ends.
#include "platform/Scheduler.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/MainThreadQueue.h"

namespace eng {

namespace {
// Frame sums of 1/60 drift by a few ulps; a timer due "now" must not slip a frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
    for (Timer* t : timers_) delete t;
    for (Timer* t : added_) delete t;
}

Scheduler::Timer* Scheduler::findLive(const std::string& key, const Node* target) const {
    for (Timer* t : timers_)
        if (!t->removed && t->target == target && t->key == key) return t;
    for (Timer* t : added_)
        if (!t->removed && t->target == target && t->key == key) return t;
    return nullptr;
}

void Scheduler::schedule(const SchedulerFunc& fn, Node* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!fn) {
        log("schedule \"%s\": no callback; refused", key.c_str());
        return;
    }
    if (interval < 0) interval = 0;
    if (delay < 0) delay = 0;
    if (Timer* t = findLive(key, target)) {
        t->interval = interval;  // already scheduled: only the interval changes
        return;
    }
    bool isPaused = paused || (target && pausedTargets_.count(target) > 0);
    Timer* t = new Timer{target, key, fn, interval, delay, 0.0, repeat, 0, delay > 0, isPaused, false};
    if (updating_) {
        added_.push_back(t);
        dirty_ = true;
    } else {
        timers_.push_back(t);
    }
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    for (Timer* t : timers_)
        if (t->target == target && t->key == key) markRemoved(t);
    for (Timer* t : added_)
        if (t->target == target && t->key == key) markRemoved(t);
    purgeRemoved();
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (Timer* t : timers_)
        if (t->target == target) markRemoved(t);
    for (Timer* t : added_)
        if (t->target == target) markRemoved(t);
    pausedTargets_.erase(target);
    purgeRemoved();
}

void Scheduler::unscheduleAll() {
    for (Timer* t : timers_) markRemoved(t);
    for (Timer* t : added_) markRemoved(t);
    pausedTargets_.clear();
    purgeRemoved();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return findLive(key, target) != nullptr;
}

void Scheduler::pauseTarget(const Node* target) {
    if (!target) return;
    pausedTargets_.insert(target);
    for (Timer* t : timers_)
        if (t->target == target) t->paused = true;
    for (Timer* t : added_)
        if (t->target == target) t->paused = true;
}

void Scheduler::resumeTarget(const Node* target) {
    if (!target) return;
    pausedTargets_.erase(target);
    for (Timer* t : timers_)
        if (t->target == target) t->paused = false;
    for (Timer* t : added_)
        if (t->target == target) t->paused = false;
}

bool Scheduler::isTargetPaused(const Node* target) const {
    return pausedTargets_.count(target) > 0;
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    MainThreadQueue::getInstance()->post(std::move(fn));
}

std::size_t Scheduler::timerCount() const {
    std::size_t n = 0;
    for (const Timer* t : timers_) n += t->removed ? 0 : 1;
    for (const Timer* t : added_) n += t->removed ? 0 : 1;
    return n;
}

void Scheduler::fire(Timer* t, float dt) {
    // Keep the target alive through its own callback: it may remove itself.
    Node* target = t->target;
    if (target) target->retain();
    t->fn(dt);
    if (target) target->release();
}

void Scheduler::runPass(bool updatePass, float dt) {
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer* t = timers_[i];
        if (t->removed || t->paused) continue;
        bool everyFrame = t->interval <= 0 && !t->useDelay;
        if (everyFrame != updatePass) continue;
        t->elapsed += dt;
        if (t->useDelay) {
            if (t->elapsed + kTimeEpsilon < t->delay) continue;
            float passed = static_cast<float>(t->elapsed);
            t->elapsed = std::max(0.0, t->elapsed - t->delay);
            t->useDelay = false;
            t->timesExecuted++;
            fire(t, passed);
        } else if (t->interval <= 0) {
            t->elapsed = 0;
            t->timesExecuted++;
            fire(t, dt);
        } else {
            if (t->elapsed + kTimeEpsilon < t->interval) continue;
            float passed = static_cast<float>(t->elapsed);
            // Carry the overshoot so a 1 s timer keeps time, but one long
            // frame still fires it only once.
            double carry = std::max(0.0, t->elapsed - t->interval);
            if (carry >= t->interval) carry = std::fmod(carry, double(t->interval));
            t->elapsed = carry;
            t->timesExecuted++;
            fire(t, passed);
        }
        if (!t->removed && t->repeat != REPEAT_FOREVER && t->timesExecuted > t->repeat) markRemoved(t);
    }
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    updating_ = true;
    runPass(true, dt);
    runPass(false, dt);
    updating_ = false;
    purgeRemoved();
}

void Scheduler::markRemoved(Timer* t) {
    t->removed = true;
    dirty_ = true;
}

void Scheduler::purgeRemoved() {
    // Nothing marked and nothing waiting: the common frame costs no walk.
    if (updating_ || !dirty_) return;
    dirty_ = false;
    std::vector<Timer*> doomed;
    std::size_t kept = 0;
    for (Timer* t : timers_) {
        if (t->removed)
            doomed.push_back(t);
        else
            timers_[kept++] = t;
    }
    timers_.resize(kept);
    for (Timer* t : added_) {
        if (t->removed)
            doomed.push_back(t);
        else
            timers_.push_back(t);
    }
    added_.clear();
    // Deleted last: a callback's captures may release a node whose destructor
    // unschedules (and purges) again; the lists are consistent by then.
    for (Timer* t : doomed) delete t;
}

}  // namespace eng
