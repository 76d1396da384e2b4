// Instant actions: call-backs and one-shot setters.
#include "platform/Actions.h"
#include "platform/Node.h"

namespace eng {

namespace {
// Ends each create() below: the object leaves with only the pool's reference, and whoever runs or
// stores it has to retain it.
template <class T>
T* finish(T* a) {
    a->autorelease();
    return a;
}
}  // namespace

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->fn_ = std::move(fn);
    return finish(a);
}
// The function object is copied, and values it captured by copy are copied with it.
CallFunc* CallFunc::clone() const {
    return create(fn_);
}
void CallFunc::update(float) {
    // Fires on each call, whatever the progress; Sequence::update takes care not to run a part
    // without duration again. The test is needed because calling an empty std::function throws.
    if (fn_) fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    auto* a = new CallFuncN();
    a->fn_ = std::move(fn);
    return finish(a);
}
CallFuncN* CallFuncN::clone() const {
    return create(fn_);
}
void CallFuncN::update(float) {
    // Unlike CallFunc, this needs the node, so it does nothing once the action has been stopped.
    if (fn_ && target_) fn_(target_);
}

Show* Show::create() {
    return finish(new Show());
}
Show* Show::clone() const {
    return create();
}
// The opposite setter, not an undo: a node that was already visible before Show ends up hidden.
ActionInstant* Show::reverse() const {
    return Hide::create();
}
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return finish(new Hide());
}
Hide* Hide::clone() const {
    return create();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Place* Place::create(const Vec2& pos) {
    auto* a = new Place();
    a->pos_ = pos;
    return finish(a);
}
Place* Place::clone() const {
    return create(pos_);
}
void Place::update(float) {
    if (target_) target_->setPosition(pos_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->cleanup_ = cleanup;
    return finish(a);
}
RemoveSelf* RemoveSelf::clone() const {
    return create(cleanup_);
}
// Removal can stop the very action this one is part of, which is why the composites look at
// target_ again after each part.
void RemoveSelf::update(float) {
    // The manager keeps the node alive until the pass ends.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

ScaleSet* ScaleSet::create(float s) {
    auto* a = new ScaleSet();
    a->s_ = s;
    return finish(a);
}
ScaleSet* ScaleSet::clone() const {
    return create(s_);
}
// The value is absolute and the progress is ignored, so running it twice gives the same result as
// once.
void ScaleSet::update(float) {
    if (target_) target_->setScale(s_);
}

OpacitySet* OpacitySet::create(uint8_t o) {
    auto* a = new OpacitySet();
    a->o_ = o;
    return finish(a);
}
OpacitySet* OpacitySet::clone() const {
    return create(o_);
}
void OpacitySet::update(float) {
    if (target_) target_->setOpacity(o_);
}

}  // namespace eng
