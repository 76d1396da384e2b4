// Node: actions and schedules, run through the director's managers.
//
// A node that is not running (not in the running scene) keeps its actions
// and timers paused; they start when it enters.
#include "platform/Action.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scheduler.h"

namespace eng {

namespace {
// scheduleUpdate() and unscheduleUpdate() share this key, so a caller's own schedule under the
// same string on this node would be the same schedule.
const char* const kUpdateKey = "#update";

// Null when no director is alive. The stop, query and pause calls below test for that and do
// nothing, or report null, 0 or false; runAction() and schedule() go through getInstance()
// instead.
ActionManager* liveActions() {
    Director* d = Director::getInstanceIfAlive();
    return d ? d->getActionManager() : nullptr;
}
Scheduler* liveScheduler() {
    Director* d = Director::getInstanceIfAlive();
    return d ? d->getScheduler() : nullptr;
}
}  // namespace

// Returns the pointer it was given, so a caller can keep it for stopAction(); a null action gives
// null.
Action* Node::runAction(Action* action) {
    if (!action) {
        log("runAction: null action ignored");
        return nullptr;
    }
    Director::getInstance()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    if (ActionManager* a = liveActions()) a->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // Only the action is passed, not this node, unlike the calls by tag below.
    if (ActionManager* a = liveActions()) a->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (ActionManager* a = liveActions()) a->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    if (ActionManager* a = liveActions()) a->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    ActionManager* a = liveActions();
    return a ? a->getActionByTag(tag, this) : nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
    ActionManager* a = liveActions();
    return a ? a->getNumberOfRunningActionsInTarget(this) : 0;
}

void Node::schedule(const SchedulerFunc& fn, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    Director::getInstance()->getScheduler()->schedule(fn, this, key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const SchedulerFunc& fn, const std::string& key, float delay) {
    // Repeat n gives n + 1 calls, so 0 gives a single one, after the delay.
    schedule(fn, key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    if (Scheduler* s = liveScheduler()) s->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    Scheduler* s = liveScheduler();
    return s && s->isScheduled(key, this);
}

void Node::scheduleUpdate() {
    // The lambda holds a bare `this`, so the schedule must be gone before the node is. It calls
    // the virtual update(), so a subclass's override runs.
    schedule([this](float dt) { update(dt); }, kUpdateKey, 0);
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

void Node::unscheduleAllCallbacks() {
    if (Scheduler* s = liveScheduler()) s->unscheduleAllForTarget(this);
}

void Node::update(float) {}

// Leaves running_ as it is: work added after pause() to a node in the running scene is still
// handed over as not paused.
void Node::pause() {
    if (Scheduler* s = liveScheduler()) s->pauseTarget(this);
    if (ActionManager* a = liveActions()) a->pauseTarget(this);
}

void Node::resume() {
    if (Scheduler* s = liveScheduler()) s->resumeTarget(this);
    if (ActionManager* a = liveActions()) a->resumeTarget(this);
}

}  // namespace eng
