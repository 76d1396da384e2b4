// ScreenShake: shakes its target around its start position, a new random
// offset every frame, growing with the progress; the target is put back
// when the shake stops.
#pragma once

#include "platform/Engine.h"

class ScreenShake : public eng::ActionInterval {
public:
    static ScreenShake* create(float duration, float strength);
    static ScreenShake* createWithStrength(float duration, float strengthX, float strengthY);
    bool initWithDuration(float duration, float strengthX, float strengthY);

    ScreenShake* clone() const override;
    ScreenShake* reverse() const override;  // negated strengths
    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    void stop() override;

    float getStrengthX() const { return strengthX_; }
    float getStrengthY() const { return strengthY_; }

protected:
    ScreenShake() = default;

private:
    // Uniform in [-s, s) (or (s, -s] for a negated strength).
    float offset(float strength);

    float strengthX_ = 0, strengthY_ = 0;
    eng::Vec2 start_;
    // Its own generator: a shake must not change what the board deals next.
    eng::Rand48 rand_;
};
