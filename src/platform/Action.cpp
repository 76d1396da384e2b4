// Action base classes and the action manager.
//
// The manager steps targets in the order they first got an action (never in
// pointer order). Removal marks the entry and stops the action; entries and
// targets are released only when no pass is running, so a callback may stop
// its own action or remove its own target.
#include "platform/Action.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Node.h"

namespace eng {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}

// --- Action

Action::~Action() = default;

Action* Action::reverse() const {
    return nullptr;
}

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

bool Action::isDone() const {
    return false;
}

void Action::update(float) {}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    return nullptr;
}

// --- ActionInterval

bool ActionInterval::initWithDuration(float d) {
    duration_ = d > 0 ? d : 0;
    elapsed_ = 0;
    firstTick_ = true;
    done_ = false;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
    done_ = false;
}

void ActionInterval::step(float dt) {
    // Time counts from the first step: a 0.1 s action run before a frame is
    // done on the frame where 0.1 s has passed. Zero durations finish at once.
    firstTick_ = false;
    elapsed_ += dt;
    bool finished = elapsed_ + kTimeEpsilon >= duration_;
    float t = finished ? 1.0f : static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    update(t);
    done_ = finished;
}

bool ActionInterval::isDone() const {
    return done_;
}

// --- ActionInstant

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    if (done_) return;
    done_ = true;
    update(1);
}

// --- ActionManager

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // A started action has a target until it stops; running it twice would
    // have two owners stepping one state.
    if (action->getTarget()) {
        log("runAction: the action is already running; refused");
        return;
    }
    Element* e = find(target);
    if (!e) {
        e = new Element();
        e->target = target;
        e->paused = paused;
        target->retain();
        targets_[target] = e;
        order_.push_back(target);
    }
    action->retain();
    e->actions.push_back(Entry{action, false});
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Entry& en) {
    if (en.removed) return;
    en.removed = true;
    en.action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (const Node* t : order_) {
        Element* e = find(t);
        if (!e) continue;
        for (Entry& en : e->actions) {
            if (en.action == action && !en.removed) {
                markRemoved(en);
                purgeRemoved();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (Entry& en : e->actions) {
        if (!en.removed && en.action->getTag() == tag) {
            markRemoved(en);
            break;
        }
    }
    purgeRemoved();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (Entry& en : e->actions)
        if (!en.removed && en.action->getTag() == tag) markRemoved(en);
    purgeRemoved();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) markRemoved(e->actions[i]);
    purgeRemoved();
}

void ActionManager::removeAllActions() {
    // A stop() may add actions elsewhere; loop until nothing is left.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Element* e = find(order_[i]);
        if (!e) continue;
        for (std::size_t j = 0; j < e->actions.size(); ++j) markRemoved(e->actions[j]);
    }
    purgeRemoved();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (const Entry& en : e->actions)
        if (!en.removed && en.action->getTag() == tag) return en.action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    std::size_t n = 0;
    for (const Entry& en : e->actions) n += en.removed ? 0 : 1;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

std::size_t ActionManager::totalRunningActions() const {
    std::size_t n = 0;
    for (const Node* t : order_) n += getNumberOfRunningActionsInTarget(t);
    return n;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Targets and actions added during the pass start stepping next frame.
    const std::vector<const Node*> order = order_;
    for (const Node* t : order) {
        Element* e = find(t);
        if (!e) continue;
        const std::size_t count = e->actions.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (e->paused) break;  // a callback may pause its own target
            if (e->actions[i].removed) continue;
            Action* a = e->actions[i].action;
            a->retain();
            a->step(dt);
            // Index again: the step may have added actions (and reallocated).
            if (!e->actions[i].removed && a->isDone()) markRemoved(e->actions[i]);
            a->release();
        }
    }
    updating_ = false;
    purgeRemoved();
}

void ActionManager::purgeRemoved() {
    if (updating_) return;
    std::vector<Action*> dropActions;
    std::vector<Node*> dropTargets;
    std::vector<const Node*> keptOrder;
    keptOrder.reserve(order_.size());
    for (const Node* t : order_) {
        Element* e = find(t);
        if (!e) continue;
        std::vector<Entry> kept;
        for (const Entry& en : e->actions) {
            if (en.removed)
                dropActions.push_back(en.action);
            else
                kept.push_back(en);
        }
        e->actions.swap(kept);
        if (e->actions.empty()) {
            dropTargets.push_back(e->target);
            targets_.erase(t);
            delete e;
        } else {
            keptOrder.push_back(t);
        }
    }
    order_.swap(keptOrder);
    // Release last: destructors may call back into the manager, which is
    // consistent again by now.
    for (Action* a : dropActions) a->release();
    for (Node* n : dropTargets) n->release();
}

}  // namespace eng
