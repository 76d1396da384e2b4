// Composition: sequence, spawn, repeat, repeat forever, reverse time and
// retargeting.
//
// Hazard: a part's update may run a call-back that stops the whole action
// (or removes its node). Stopping clears target_, so every composite checks
// target_ after each part and returns at once.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/Actions.h"
#include "platform/Node.h"

namespace eng {

namespace {
// Slack for Repeat::update, where rounding can leave a finished cycle a hair below a whole number.
constexpr double kTimeEpsilon = 1e-6;

void retainPart(FiniteTimeAction* a) {
    if (a) a->retain();
}
// Takes the pointer by reference and clears the caller's field, so a second call on the same field
// does nothing.
void releasePart(FiniteTimeAction*& a) {
    if (a) a->release();
    a = nullptr;
}
// Gives null when there is no part, when the part's reverse() returns null or when the result is
// not a finite action. The reverse() methods below then return null as a whole rather than half a
// composite.
FiniteTimeAction* reversed(const FiniteTimeAction* a) {
    return a ? dynamic_cast<FiniteTimeAction*>(a->reverse()) : nullptr;
}
}  // namespace

// --- Sequence

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b) {
    // A missing part becomes a zero delay, so both slots are filled and the other methods need no
    // null checks before using them.
    if (!a) a = DelayTime::create(0);
    if (!b) b = DelayTime::create(0);
    auto* s = new Sequence();
    s->initWithDuration(a->getDuration() + b->getDuration());
    s->actions_[0] = a;
    s->actions_[1] = b;
    retainPart(a);
    retainPart(b);
    s->autorelease();
    return s;
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    // Chained from the left, ((a, b), c), nulls skipped.
    FiniteTimeAction* first = nullptr;
    Sequence* chain = nullptr;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        if (!first)
            first = a;
        else
            chain = createWithTwoActions(chain ? chain : first, a);
    }
    // A single action is paired with a zero delay, and an empty or all-null list gives a sequence
    // of two zero delays, so the result is not null.
    return chain ? chain : createWithTwoActions(first, nullptr);
}

Sequence::~Sequence() {
    releasePart(actions_[0]);
    releasePart(actions_[1]);
}

// The parts are cloned too, because they carry run state such as start values; sharing them would
// let two running sequences disturb each other.
Sequence* Sequence::clone() const {
    return createWithTwoActions(actions_[0]->clone(), actions_[1]->clone());
}

// "a then b" becomes "b reversed, then a reversed".
Sequence* Sequence::reverse() const {
    FiniteTimeAction* b = reversed(actions_[1]);
    FiniteTimeAction* a = reversed(actions_[0]);
    if (!a || !b) return nullptr;  // autoreleased parts are dropped by the pool
    return createWithTwoActions(b, a);
}

void Sequence::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // split_ is the share of the total time that belongs to the first part: 1 s followed by 3 s
    // gives 0.25. With no duration at all it is 0, so update(1) goes straight to the second part
    // and runs the first one on the way.
    split_ = duration_ > 0 ? actions_[0]->getDuration() / std::max(duration_, FLT_EPSILON) : 0;
    // -1 means that neither part has started. The parts are started by update(), each when its
    // turn comes.
    last_ = -1;
}

void Sequence::stop() {
    // Only the part started last can still be running; update() stops the other one when it moves
    // on.
    if (last_ != -1 && actions_[last_]) actions_[last_]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (!target_) return;
    int found;
    float newT;
    if (t < split_) {
        found = 0;
        newT = split_ != 0 ? t / split_ : 1;
    } else {
        found = 1;
        // Progress is rescaled to the part's own 0..1: with split_ 0.25, t = 0.5 becomes 0.25 /
        // 0.75, about 0.33. When the second part has no length split_ is 1, and the special case
        // avoids dividing by zero.
        newT = split_ == 1 ? 1 : (t - split_) / (1 - split_);
    }
    if (found == 1) {
        if (last_ == -1) {
            // A long frame jumped over the first part: it still runs to its end.
            actions_[0]->startWithTarget(target_);
            actions_[0]->update(1);
            if (!target_) return;
            actions_[0]->stop();
        } else if (last_ == 0) {
            // The last frame of the first part usually fell short of 1. It is brought to its exact
            // end before the second part starts, since that one may read its start values from the
            // node.
            actions_[0]->update(1);
            if (!target_) return;
            actions_[0]->stop();
        }
    } else if (last_ == 1) {
        // Running backwards (under ReverseTime): rewind the second part.
        actions_[1]->update(0);
        if (!target_) return;
        actions_[1]->stop();
    }
    // A finished part, or an instant one that already ran, is not run again.
    if (found == last_ && (actions_[found]->isDone() || actions_[found]->getDuration() <= 0)) return;
    // Started only now, not in startWithTarget, so that the part sees the node as the previous
    // part left it.
    if (found != last_) actions_[found]->startWithTarget(target_);
    // Set before the update below: if a call-back in there stops the sequence, stop() uses last_
    // to find the part to stop.
    last_ = found;
    actions_[found]->update(std::clamp(newT, 0.0f, 1.0f));
}

// --- Spawn

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b) {
    if (!a) a = DelayTime::create(0);
    if (!b) b = DelayTime::create(0);
    // Both lengths are taken before padding. For 2 s and 0.5 s the second part becomes a sequence
    // of 0.5 s plus a 1.5 s delay, so the same t can be handed to both.
    float d1 = a->getDuration(), d2 = b->getDuration();
    auto* s = new Spawn();
    s->initWithDuration(std::max(d1, d2));
    // The shorter part is padded with a delay so both end together.
    if (d1 > d2)
        b = Sequence::createWithTwoActions(b, DelayTime::create(d1 - d2));
    else if (d1 < d2)
        a = Sequence::createWithTwoActions(a, DelayTime::create(d2 - d1));
    s->one_ = a;
    s->two_ = b;
    retainPart(a);
    retainPart(b);
    s->autorelease();
    return s;
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> parts;
    for (FiniteTimeAction* a : actions)
        if (a) parts.push_back(a);
    // One action alone is paired with a zero delay; three actions nest as ((p0, p1), p2).
    if (parts.empty()) return createWithTwoActions(nullptr, nullptr);
    if (parts.size() == 1) return createWithTwoActions(parts[0], nullptr);
    Spawn* prev = createWithTwoActions(parts[0], parts[1]);
    for (std::size_t i = 2; i < parts.size(); ++i) prev = createWithTwoActions(prev, parts[i]);
    return prev;
}

Spawn::~Spawn() {
    releasePart(one_);
    releasePart(two_);
}

Spawn* Spawn::clone() const {
    return createWithTwoActions(one_->clone(), two_->clone());
}

// A padded part is a Sequence, so its reverse puts the delay first. The short action then runs at
// the end, which mirrors the original timing.
Spawn* Spawn::reverse() const {
    FiniteTimeAction* a = reversed(one_);
    FiniteTimeAction* b = reversed(two_);
    if (!a || !b) return nullptr;
    return createWithTwoActions(a, b);
}

void Spawn::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    one_->startWithTarget(t);
    two_->startWithTarget(t);
}

void Spawn::stop() {
    one_->stop();
    two_->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!target_) return;
    one_->update(t);
    // The first part may have stopped this spawn, and with it the second part, which must then not
    // be updated.
    if (!target_) return;
    two_->update(t);
}

// --- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    auto* r = new Repeat();
    // The total covers all cycles: 0.5 s repeated 4 times lasts 2 s.
    r->initWithDuration(action->getDuration() * float(times));
    r->inner_ = action;
    r->times_ = times;
    r->instant_ = action->getDuration() <= 0;
    retainPart(action);
    r->autorelease();
    return r;
}

Repeat::~Repeat() {
    releasePart(inner_);
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = reversed(inner_);
    return r ? create(r, times_) : nullptr;
}

void Repeat::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    total_ = 0;
    nextDt_ = 0;
    // With 0 repeats the inner action is not started; update() returns at once and isDone() is
    // true from the beginning.
    if (times_ > 0) inner_->startWithTarget(t);
}

void Repeat::stop() {
    // After the last cycle update() has already stopped the inner action, so this stops it a
    // second time. An action's stop() has to bear being called twice.
    inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!target_ || total_ >= times_) return;
    if (instant_ || duration_ <= 0) {
        // Zero-length cycles: all of them now.
        while (total_ < times_) {
            inner_->update(1);
            if (!target_) return;
            inner_->stop();
            // Counted first, then restarted only if a cycle remains, so the inner action is not
            // left started after the last one.
            if (++total_ < times_) inner_->startWithTarget(target_);
        }
        return;
    }
    double cycles = double(t) * double(times_);
    // A loop, because one long frame can finish several cycles. With 4 repeats, t = 0.6 gives 2.4
    // cycles: if one was counted so far, the second is completed and counted here, and the third
    // is then updated to 0.4 below.
    while (total_ < times_ && cycles + kTimeEpsilon >= double(total_) + 1) {
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        if (++total_ < times_) inner_->startWithTarget(target_);
    }
    if (total_ < times_) inner_->update(static_cast<float>(std::clamp(cycles - double(total_), 0.0, 1.0)));
}

bool Repeat::isDone() const {
    // The count can be full slightly before the clock runs out, because of the slack in update().
    return total_ >= times_ || ActionInterval::isDone();
}

// --- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* r = new RepeatForever();
    r->inner_ = action;
    action->retain();
    r->autorelease();
    return r;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    auto* r = dynamic_cast<ActionInterval*>(inner_->reverse());
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* t) {
    // Calls the base Action rather than ActionInterval: this action is driven through step(), and
    // the inner action keeps the time.
    Action::startWithTarget(t);
    inner_->startWithTarget(t);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    inner_->step(dt);
    // A restart can finish at once when the overshoot is a whole cycle; the
    // loop starts the next one. Cycles beyond that in one long frame are
    // dropped (the frame fires each call-back at most a couple of times).
    for (int guard = 0; guard < 4 && target_ && inner_->isDone(); ++guard) {
        double dur = inner_->getDuration();
        if (dur <= 0) {
            // An action without length is done as soon as it has run, so looping here would only
            // spin.
            inner_->startWithTarget(target_);  // runs again next frame
            return;
        }
        double over = std::max(0.0, inner_->getElapsedExact() - dur);
        // Whole missed cycles are cut off: with a 1 s cycle and 3.3 s elapsed, over is 2.3 and
        // becomes 0.3. An overshoot of exactly one cycle is kept.
        if (over > dur) over = std::fmod(over, dur);
        inner_->startWithTarget(target_);
        // The remainder is carried into the new cycle; dropping it would make the loop fall behind
        // a little at each restart.
        inner_->step(static_cast<float>(over));
    }
}

// --- ReverseTime

ReverseTime* ReverseTime::create(FiniteTimeAction* action) {
    if (!action) return nullptr;
    auto* r = new ReverseTime();
    r->initWithDuration(action->getDuration());
    r->other_ = action;
    retainPart(action);
    r->autorelease();
    return r;
}

ReverseTime::~ReverseTime() {
    releasePart(other_);
}

ReverseTime* ReverseTime::clone() const {
    return create(other_->clone());
}

void ReverseTime::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // The wrapped action starts in the normal way and records its start values now, although its
    // first updates arrive near its end.
    other_->startWithTarget(t);
}

void ReverseTime::stop() {
    other_->stop();
    ActionInterval::stop();
}

void ReverseTime::update(float t) {
    // At t = 0.25 the wrapped action is shown at 0.75. A wrapped Sequence therefore meets its
    // second part first and rewinds it when t falls below the split.
    if (target_) other_->update(1 - t);
}

// --- TargetedAction

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    if (!target || !action) return nullptr;
    auto* r = new TargetedAction();
    r->initWithDuration(action->getDuration());
    r->forced_ = target;
    // The action holds its own reference on the node, given back in the destructor, so forced_
    // stays valid for as long as the action exists.
    target->retain();
    r->action_ = action;
    retainPart(action);
    r->autorelease();
    return r;
}

TargetedAction::~TargetedAction() {
    releasePart(action_);
    if (forced_) forced_->release();
}

// The clone acts on the same node but has its own copy of the action.
TargetedAction* TargetedAction::clone() const {
    return create(forced_, action_->clone());
}

void TargetedAction::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // The node this action was run on is kept only as target_, which update() reads as the sign
    // that it is still running; the work goes to forced_.
    action_->startWithTarget(forced_);
}

void TargetedAction::stop() {
    action_->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float t) {
    if (target_) action_->update(t);
}

}  // namespace eng
