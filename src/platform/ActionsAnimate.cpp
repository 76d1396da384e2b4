// Frame animation on sprites and progress actions on progress timers.
#include <algorithm>
#include <cmath>

#include "platform/Actions.h"
#include "platform/Log.h"
#include "platform/ProgressTimer.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrame.h"

namespace eng {

// --- Animation

Animation* Animation::create() {
    // The new object is put in the autorelease pool, so a caller that wants to keep it past the
    // pool's next drain has to retain it.
    auto* a = new Animation();
    a->autorelease();
    return a;
}

// Null entries are dropped by addSpriteFrame, so the animation can hold fewer frames than the list
// it was given.
Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->delay_ = delayPerUnit;
    a->loops_ = loops;
    return a;
}

Animation::~Animation() {
    for (SpriteFrame* f : frames_) f->release();
}

// Each entry holds its own reference and the destructor releases once per entry, so a frame added
// twice is retained twice and the counts still match.
void Animation::addSpriteFrame(SpriteFrame* f) {
    if (!f) return;
    f->retain();
    frames_.push_back(f);
}

void Animation::addSpriteFrameWithFrameName(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!f) {
        log("animation frame \"%s\" not found; skipped", name.c_str());
        return;
    }
    addSpriteFrame(f);
}

// --- Animate

Animate* Animate::create(Animation* a) {
    // With null refused here, the other methods use animation_ unchecked. The duration is read
    // once, at creation, while update reads the frame list afresh each time.
    if (!a) return nullptr;
    auto* act = new Animate();
    act->initWithDuration(a->getDuration());
    act->animation_ = a;
    a->retain();
    act->autorelease();
    return act;
}

Animate::~Animate() {
    if (original_) original_->release();
    if (animation_) animation_->release();
}

// The clone shares the same Animation under a reference of its own; only the run state is
// separate.
Animate* Animate::clone() const {
    return create(animation_);
}

void Animate::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // No frame has index -1, so the first update of a run sets a picture even when the previous
    // run ended on the same index.
    lastIndex_ = -1;
    // A restart without stop() may still hold the frame kept by the earlier run; its reference is
    // given back before a new one is taken.
    if (original_) original_->release();
    original_ = nullptr;
    auto* sprite = dynamic_cast<Sprite*>(t);
    if (!sprite) {
        log("Animate runs only on sprites; nothing will change");
        return;
    }
    if (animation_->getRestoreOriginalFrame() && sprite->getSpriteFrame()) {
        original_ = sprite->getSpriteFrame();
        original_->retain();
    }
}

void Animate::stop() {
    // The picture is put back before the base stop(), because that clears target_.
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite && original_) sprite->setSpriteFrame(original_);
    ActionInterval::stop();
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (frames.empty()) return;
    const std::size_t n = frames.size();
    // A loop count of 0 plays as one loop.
    unsigned loops = std::max(1u, animation_->getLoops());
    std::size_t index;
    // The end is pinned to the last frame, since the formula below would wrap to the first. With 4
    // frames and 2 loops, t = 0.6 gives 4.8 units, so 4 % 4 = frame 0 of the second loop; t = 1
    // would give 8 % 4 = 0 as well.
    if (t >= 1) {
        index = n - 1;
    } else {
        double units = double(t) * double(n) * double(loops);
        index = static_cast<std::size_t>(std::floor(units)) % n;
    }
    // Most frames of an animation show the same picture as the one before:
    // the cast (not cheap, every frame of every animation) waits for a change.
    if (static_cast<int>(index) == lastIndex_) return;
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    lastIndex_ = static_cast<int>(index);
    sprite->setSpriteFrame(frames[index]);
}

// --- progress

ProgressTo* ProgressTo::create(float d, float percent) {
    auto* a = new ProgressTo();
    a->initWithDuration(d);
    a->to_ = percent;
    a->autorelease();
    return a;
}

ProgressTo* ProgressTo::clone() const {
    return create(duration_, to_);
}

void ProgressTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    auto* pt = dynamic_cast<ProgressTimer*>(t);
    from_ = pt ? pt->getPercentage() : 0;
    if (!pt) log("ProgressTo runs only on progress timers; nothing will change");
}

void ProgressTo::update(float t) {
    // From 20 to 80 at t = 0.25 this sets 20 * 0.75 + 80 * 0.25 = 35, and at t = 1 exactly to_.
    if (auto* pt = dynamic_cast<ProgressTimer*>(target_)) pt->setPercentage(from_ * (1 - t) + to_ * t);
}

ProgressFromTo* ProgressFromTo::create(float d, float from, float to) {
    auto* a = new ProgressFromTo();
    a->initWithDuration(d);
    a->from_ = from;
    a->to_ = to;
    a->autorelease();
    return a;
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(duration_, from_, to_);
}

// Both ends are fixed at creation, so swapping them is enough.
ProgressFromTo* ProgressFromTo::reverse() const {
    return create(duration_, to_, from_);
}

void ProgressFromTo::update(float t) {
    if (auto* pt = dynamic_cast<ProgressTimer*>(target_)) pt->setPercentage(from_ * (1 - t) + to_ * t);
}

}  // namespace eng
