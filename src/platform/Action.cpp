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
//
// Hot path: update walks elements_ by index and purgeRemoved does nothing
// unless an entry was marked; a frame in which nothing ends allocates nothing.

ActionManager::~ActionManager() {
    removeAllActions();
    for (Element* e : spareElements_) delete e;
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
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
        if (spareElements_.empty()) {
            e = new Element();
        } else {
            e = spareElements_.back();
            spareElements_.pop_back();
        }
        e->target = target;
        e->paused = paused;
        target->retain();
        byTarget_.emplace(target, e);
        elements_.push_back(e);
    }
    action->retain();
    e->actions.push_back(Entry{action, false});
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Element& e, std::size_t i) {
    Entry& en = e.actions[i];
    if (en.removed) return;
    en.removed = true;
    e.hasRemoved = true;
    anyRemoved_ = true;
    // stop() may add actions to e and reallocate its entries: en is dead now.
    Action* a = en.action;
    a->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (Element* e : elements_) {
        for (std::size_t i = 0; i < e->actions.size(); ++i) {
            if (e->actions[i].action == action && !e->actions[i].removed) {
                markRemoved(*e, i);
                purgeRemoved();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i) {
        if (!e->actions[i].removed && e->actions[i].action->getTag() == tag) {
            markRemoved(*e, i);
            break;
        }
    }
    purgeRemoved();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    {
        Busy busy(*this);  // e must outlive the walk, whatever stop() does
        for (std::size_t i = 0; i < e->actions.size(); ++i)
            if (!e->actions[i].removed && e->actions[i].action->getTag() == tag) markRemoved(*e, i);
    }
    purgeRemoved();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    {
        Busy busy(*this);
        for (std::size_t i = 0; i < e->actions.size(); ++i) markRemoved(*e, i);
    }
    purgeRemoved();
}

void ActionManager::removeAllActions() {
    {
        // A stop() may add actions elsewhere; the sizes are read again each
        // round so those go too.
        Busy busy(*this);
        for (std::size_t i = 0; i < elements_.size(); ++i) {
            Element* e = elements_[i];
            for (std::size_t j = 0; j < e->actions.size(); ++j) markRemoved(*e, j);
        }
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
    for (const Element* e : elements_)
        for (const Entry& en : e->actions) n += en.removed ? 0 : 1;
    return n;
}

void ActionManager::update(float dt) {
    {
        Busy busy(*this);
        // No purge runs during the pass, so elements_ keeps its prefix:
        // targets and actions added by callbacks start stepping next frame.
        const std::size_t targets = elements_.size();
        for (std::size_t k = 0; k < targets; ++k) {
            Element* e = elements_[k];
            const std::size_t count = e->actions.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (e->paused) break;  // a callback may pause its own target
                if (e->actions[i].removed) continue;
                Action* a = e->actions[i].action;
                a->retain();
                a->step(dt);
                // Index again: the step may have added actions (and reallocated).
                if (!e->actions[i].removed && a->isDone()) markRemoved(*e, i);
                a->release();
            }
        }
    }
    purgeRemoved();
}

void ActionManager::purgeRemoved() {
    if (busy_ > 0 || !anyRemoved_) return;
    anyRemoved_ = false;
    // Taken out of the members: a release below may purge again.
    std::vector<Action*> dropActions;
    std::vector<Node*> dropTargets;
    dropActions.swap(dropActions_);
    dropTargets.swap(dropTargets_);
    std::size_t kept = 0;
    for (std::size_t k = 0; k < elements_.size(); ++k) {
        Element* e = elements_[k];
        if (e->hasRemoved) {
            e->hasRemoved = false;
            std::size_t live = 0;
            for (std::size_t i = 0; i < e->actions.size(); ++i) {
                if (e->actions[i].removed)
                    dropActions.push_back(e->actions[i].action);
                else
                    e->actions[live++] = e->actions[i];
            }
            e->actions.resize(live);
            if (live == 0) {
                dropTargets.push_back(e->target);
                byTarget_.erase(e->target);
                e->target = nullptr;
                spareElements_.push_back(e);
                continue;
            }
        }
        elements_[kept++] = e;
    }
    elements_.resize(kept);
    // Release last: destructors may call back into the manager, which is
    // consistent again by now.
    for (Action* a : dropActions) a->release();
    for (Node* n : dropTargets) n->release();
    dropActions.clear();
    dropTargets.clear();
    if (dropActions_.capacity() == 0) dropActions_.swap(dropActions);
    if (dropTargets_.capacity() == 0) dropTargets_.swap(dropTargets);
}

}  // namespace eng
