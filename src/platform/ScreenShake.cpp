/*
 * Moves a target by random offsets around the position stored in startWithTarget, so that call
 * must come before update. Each update draws an x and a y offset, scales both by the progress and
 * adds them to the stored start, so the offsets never accumulate.
 */
#include "platform/ScreenShake.h"

ScreenShake* ScreenShake::create(float duration, float strength) {
    return createWithStrength(duration, strength, strength);
}

ScreenShake* ScreenShake::createWithStrength(float duration, float strengthX, float strengthY) {
    return eng::createAndInit(new ScreenShake(), &ScreenShake::initWithDuration, duration, strengthX,
                              strengthY);
}

bool ScreenShake::initWithDuration(float duration, float strengthX, float strengthY) {
    if (!eng::ActionInterval::initWithDuration(duration)) return false;
    strengthX_ = strengthX;
    strengthY_ = strengthY;
    // A fixed seed makes each shake of equal strengths draw the same offsets.
    rand_.seed(1);
    return true;
}

ScreenShake* ScreenShake::clone() const {
    return createWithStrength(duration_, strengthX_, strengthY_);
}

ScreenShake* ScreenShake::reverse() const {
    return createWithStrength(duration_, -strengthX_, -strengthY_);
}

void ScreenShake::startWithTarget(eng::Node* target) {
    eng::ActionInterval::startWithTarget(target);
    start_ = target ? target->getPosition() : eng::Vec2();
}

float ScreenShake::offset(float strength) {
    // With strength 4, a draw of 0.25 gives -4 + 8 * 0.25 = -2.
    return float(-strength + 2.0 * double(strength) * rand_.nextDouble());
}

void ScreenShake::update(float t) {
    if (!target_) return;
    const float rx = offset(strengthX_), ry = offset(strengthY_);
    target_->setPosition(start_ + eng::Vec2(rx * t, ry * t));
}

void ScreenShake::stop() {
    if (target_) target_->setPosition(start_);
    eng::ActionInterval::stop();
}
