// Easing wrappers: the inner action is updated with eased time.
#include <cmath>

#include "platform/Actions.h"

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// Takes over the freshly made wrapper a. Without an inner action it deletes the wrapper and
// returns null, so each create() below answers null for a null inner action.
template <class T>
T* wrap(T* a, ActionInterval* inner) {
    if (!inner) {
        delete a;
        return nullptr;
    }
    return createAndInit(a, &T::initWithAction, inner);
}

// Four parabolas in a row. The first climbs from 0 to 1 at t = 1 / 2.75; the others start and end
// at 1 and dip to 0.75, 0.9375 and 0.984375. The factor 7.5625 is 2.75 squared, which makes the
// pieces meet.
float bounceTime(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Goes past the end and comes back: t = 0.5 gives about 1.088. Inner actions therefore have to
// cope with progress above 1.
float backOutTime(float t) {
    const float o = 1.70158f;
    if (t >= 1) return 1.0f;
    float u = t - 1;
    return u * u * ((o + 1) * u + o) + 1;
}

float elasticOutTime(float t) {
    // The ends are returned as they are, because the formula at t = 1 gives about 1.0005 and would
    // leave the inner action slightly off its end value.
    if (t <= 0 || t >= 1) return t;
    const float period = 0.3f, s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
}

ActionInterval* reversedInner(const ActionInterval* inner) {
    Action* r = inner->reverse();
    return dynamic_cast<ActionInterval*>(r);
}
}  // namespace

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

bool ActionEase::initWithAction(ActionInterval* inner) {
    if (!inner) return false;
    initWithDuration(inner->getDuration());
    // Retained before the old one is released, so passing the same inner action again cannot
    // destroy it in between.
    inner->retain();
    if (inner_) inner_->release();
    inner_ = inner;
    return true;
}

void ActionEase::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    inner_->startWithTarget(t);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// Class names cannot be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ENG_DEFINE_EASE(Name, Reverse, expr)                               \
    Name* Name::create(ActionInterval* inner) {                            \
        return wrap(new Name(), inner);                                    \
    }                                                                      \
    Name* Name::clone() const {                                            \
        return create(inner_->clone());                                    \
    }                                                                      \
    ActionEase* Name::reverse() const {                                    \
        ActionInterval* r = reversedInner(inner_);                         \
        return r ? static_cast<ActionEase*>(Reverse::create(r)) : nullptr; \
    }                                                                      \
    void Name::update(float t) {                                           \
        if (target_) inner_->update(expr);                                 \
    }

ENG_DEFINE_EASE(EaseSineIn, EaseSineOut, (t <= 0 || t >= 1) ? t : 1 - std::cos(t * kPi / 2))
ENG_DEFINE_EASE(EaseSineOut, EaseSineIn, (t <= 0 || t >= 1) ? t : std::sin(kPi / 2 * t))
ENG_DEFINE_EASE(EaseSineInOut, EaseSineInOut, (t <= 0 || t >= 1) ? t : -0.5f * (std::cos(kPi * t) - 1))
ENG_DEFINE_EASE(EaseBackOut, EaseBackOut, backOutTime(t))
ENG_DEFINE_EASE(EaseBounceOut, EaseBounceOut, t >= 1 ? 1.0f : bounceTime(t))
ENG_DEFINE_EASE(EaseElasticOut, EaseElasticOut, elasticOutTime(t))
#undef ENG_DEFINE_EASE
// NOLINTEND(bugprone-macro-parentheses)

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
    EaseIn* a = wrap(new EaseIn(), inner);
    // The shared init takes only the inner action, so the rate is set afterwards, and only if
    // wrap() did not return null.
    if (a) a->rate_ = rate;
    return a;
}
EaseIn* EaseIn::clone() const {
    return create(inner_->clone(), rate_);
}
void EaseIn::update(float t) {
    // A rate of 2 turns t = 0.5 into 0.25, a slow start. Progress at or below 0 skips pow, which
    // has no real result for a negative base and a fractional exponent.
    if (target_) inner_->update(t <= 0 ? 0 : std::pow(t, rate_));
}

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
    EaseOut* a = wrap(new EaseOut(), inner);
    if (a) a->rate_ = rate;
    return a;
}
EaseOut* EaseOut::clone() const {
    return create(inner_->clone(), rate_);
}
void EaseOut::update(float t) {
    // The inverse curve of EaseIn: a rate of 2 turns t = 0.25 into 0.5. A rate of 0 would divide
    // by zero, so t is passed through unchanged.
    if (target_) inner_->update(t <= 0 || rate_ == 0 ? t : std::pow(t, 1 / rate_));
}

}  // namespace eng
