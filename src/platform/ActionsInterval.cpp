// Interval actions on a node's transform, colour and visibility; paths.
//
// "To" actions interpolate start*(1-t) + end*t so update(1) lands exactly on
// the end value. "By" moves add to whatever else moves the node this frame.
#include <cmath>

#include "platform/Actions.h"
#include "platform/Node.h"

namespace eng {

namespace {
template <class T>
T* finish(T* a, float d) {
    a->initWithDuration(d);
    a->autorelease();
    return a;
}
// Progress outside 0..1 is not clamped, so an easing that overshoots carries the value past its
// end.
float lerp(float a, float b, float t) {
    return a * (1 - t) + b * t;
}
Vec2 lerp(const Vec2& a, const Vec2& b, float t) {
    return Vec2(lerp(a.x, b.x, t), lerp(a.y, b.y, t));
}
// Clamped because an eased t can exceed 1: from 0 to 255 at t = 1.088 the value is about 277,
// which would wrap to 21 in a byte. Rounding instead of cutting off makes 127.5 into 128.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    float v = lerp(float(a), float(b), t);
    if (v < 0) v = 0;
    if (v > 255) v = 255;
    return static_cast<uint8_t>(std::lround(v));
}
}  // namespace

// --- MoveTo / MoveBy

MoveTo* MoveTo::create(float d, const Vec2& pos) {
    auto* a = new MoveTo();
    a->end_ = pos;
    return finish(a, d);
}
MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}
void MoveTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Read at the start, not at creation, so inside a sequence the move begins where the previous
    // part left the node.
    start_ = t->getPosition();
    delta_ = end_ - start_;
}
void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(start_, end_, t));
}

MoveBy* MoveBy::create(float d, const Vec2& delta) {
    auto* a = new MoveBy();
    a->delta_ = delta;
    return finish(a, d);
}
MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}
MoveBy* MoveBy::reverse() const {
    return create(duration_, Vec2(-delta_.x, -delta_.y));
}
void MoveBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // previous_ is the position this action last knew. It must equal start_ here, or the first
    // update would take the difference for a move made by someone else.
    start_ = previous_ = t->getPosition();
}
void MoveBy::update(float t) {
    if (!target_) return;
    Vec2 current = target_->getPosition();
    // With a delta of 100 the node stands at 50 at t = 0.5. If another action then pushes it to
    // 55, start_ becomes 5 and t = 0.6 places it at 65, so both moves count.
    start_ += current - previous_;  // someone else moved the node since our last update
    Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

// --- ScaleTo / ScaleBy

ScaleTo* ScaleTo::create(float d, float s) {
    return create(d, s, s);
}
ScaleTo* ScaleTo::create(float d, float sx, float sy) {
    auto* a = new ScaleTo();
    a->endX_ = sx;
    a->endY_ = sy;
    return finish(a, d);
}
ScaleTo* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}
void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    startX_ = t->getScaleX();
    startY_ = t->getScaleY();
}
void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float d, float s) {
    return create(d, s, s);
}
ScaleBy* ScaleBy::create(float d, float sx, float sy) {
    auto* a = new ScaleBy();
    a->byX_ = sx;
    a->byY_ = sy;
    return finish(a, d);
}
ScaleBy* ScaleBy::clone() const {
    return create(duration_, byX_, byY_);
}
ScaleBy* ScaleBy::reverse() const {
    // A factor of 0 has no inverse; undoing it keeps the scale.
    return create(duration_, byX_ != 0 ? 1 / byX_ : 1, byY_ != 0 ? 1 / byY_ : 1);
}
// The end values need startX_ and startY_, so the base call comes first. They are worked out again
// at each start, which makes repeats compound: a factor of 2 run twice scales by 4.
void ScaleBy::startWithTarget(Node* t) {
    ScaleTo::startWithTarget(t);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

// --- RotateBy / RotateTo

RotateBy* RotateBy::create(float d, float degrees) {
    auto* a = new RotateBy();
    a->by_ = degrees;
    return finish(a, d);
}
RotateBy* RotateBy::clone() const {
    return create(duration_, by_);
}
RotateBy* RotateBy::reverse() const {
    return create(duration_, -by_);
}
void RotateBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = t->getRotation();
}
// The angle is not reduced to one turn, so 720 degrees really spins the node twice.
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + by_ * t);
}

RotateTo* RotateTo::create(float d, float degrees) {
    auto* a = new RotateTo();
    a->to_ = degrees;
    return finish(a, d);
}
RotateTo* RotateTo::clone() const {
    return create(duration_, to_);
}
void RotateTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // The shorter way round.
    start_ = std::fmod(t->getRotation(), 360.0f);
    // From 350 to 10 the raw difference is -340, which the correction below turns into +20. The
    // node then ends at 370, the same direction as 10; the next RotateTo reduces that again with
    // fmod.
    delta_ = std::fmod(to_, 360.0f) - start_;
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}
void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

// --- fades and tint

FadeTo* FadeTo::create(float d, uint8_t opacity) {
    auto* a = new FadeTo();
    a->to_ = opacity;
    return finish(a, d);
}
FadeTo* FadeTo::clone() const {
    return create(duration_, to_);
}
// The fade begins at the node's present opacity. This holds for FadeIn and FadeOut too: a FadeIn
// on a node at 100 goes from 100 to 255, not from 0.
void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getOpacity();
}
void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

FadeIn* FadeIn::create(float d) {
    auto* a = new FadeIn();
    a->to_ = 255;
    return finish(a, d);
}
// Creates a FadeIn rather than a plain FadeTo, so the clone keeps its own reverse().
FadeIn* FadeIn::clone() const {
    return create(duration_);
}
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float d) {
    auto* a = new FadeOut();
    a->to_ = 0;
    return finish(a, d);
}
FadeOut* FadeOut::clone() const {
    return create(duration_);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

TintTo* TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = new TintTo();
    a->to_ = Color3B(r, g, b);
    return finish(a, d);
}
TintTo* TintTo::clone() const {
    return create(duration_, to_.r, to_.g, to_.b);
}
void TintTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getColor();
}
void TintTo::update(float t) {
    if (!target_) return;
    // The channels are blended separately, each rounded and clamped by lerpByte.
    target_->setColor(
        Color3B(lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)));
}

// --- delay and blink

DelayTime* DelayTime::create(float d) {
    return finish(new DelayTime(), d);
}
DelayTime* DelayTime::clone() const {
    return create(duration_);
}
// A delay is its own reverse. It has to return one, because sequences and padded spawns contain
// delays and cannot be reversed if a part gives null.
DelayTime* DelayTime::reverse() const {
    return create(duration_);
}

Blink* Blink::create(float d, int times) {
    auto* a = new Blink();
    // At least one blink, as update() divides by this count.
    a->times_ = times > 0 ? times : 1;
    return finish(a, d);
}
Blink* Blink::clone() const {
    return create(duration_, times_);
}
void Blink::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    originalVisible_ = t->isVisible();
}
void Blink::stop() {
    // Stopped early or finished, the node is left as it was found.
    if (target_) target_->setVisible(originalVisible_);
    // Comes last, because it clears target_, which the restore above needs.
    ActionInterval::stop();
}
void Blink::update(float t) {
    if (!target_) return;
    // Each slice is hidden in its first half and visible in its second. With 2 blinks a slice is
    // 0.5: t = 0.2 is hidden, 0.3 visible, 0.6 hidden again. At t = 1 the remainder is 0 and the
    // node is hidden until stop() restores it.
    float slice = 1.0f / float(times_);
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}

// --- Bézier

namespace {
// Cubic curve for one axis, from a at t = 0 to d at t = 1; b and c only pull on it. At t = 0.5 the
// weights are 1/8, 3/8, 3/8 and 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

BezierBy* BezierBy::create(float d, const BezierConfig& c) {
    auto* a = new BezierBy();
    a->config_ = c;
    return finish(a, d);
}
BezierBy* BezierBy::clone() const {
    return create(duration_, config_);
}
// The same curve seen from its end point: control points swap places and all offsets are taken
// from the old end. Control points (0, 50) and (100, 50) with end (100, 0) become (0, 50) and
// (-100, 50) with end (-100, 0).
BezierBy* BezierBy::reverse() const {
    BezierConfig r;
    r.controlPoint_1 = config_.controlPoint_2 - config_.endPosition;
    r.controlPoint_2 = config_.controlPoint_1 - config_.endPosition;
    r.endPosition = Vec2(-config_.endPosition.x, -config_.endPosition.y);
    return create(duration_, r);
}
void BezierBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = previous_ = t->getPosition();
}
void BezierBy::update(float t) {
    if (!target_) return;
    // The points are offsets from the start position, so the curve itself begins at 0.
    float x = bezierAt(0, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, t);
    float y = bezierAt(0, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, t);
    Vec2 current = target_->getPosition();
    // Takes in moves made by others since the last update, as MoveBy does.
    start_ += current - previous_;
    Vec2 next = start_ + Vec2(x, y);
    target_->setPosition(next);
    previous_ = next;
}

BezierTo* BezierTo::create(float d, const BezierConfig& c) {
    auto* a = new BezierTo();
    a->toConfig_ = c;
    return finish(a, d);
}
BezierTo* BezierTo::clone() const {
    // Copies the absolute points; config_ holds offsets that are valid only for the node's
    // position at the last start.
    return create(duration_, toConfig_);
}
void BezierTo::startWithTarget(Node* t) {
    // Must run first, as it sets start_. The absolute points are then turned into offsets for
    // BezierBy::update: starting at (10, 0), an end of (110, 0) becomes (100, 0). toConfig_ stays
    // untouched, so the action can be started again from elsewhere.
    BezierBy::startWithTarget(t);
    config_.controlPoint_1 = toConfig_.controlPoint_1 - start_;
    config_.controlPoint_2 = toConfig_.controlPoint_2 - start_;
    config_.endPosition = toConfig_.endPosition - start_;
}

// --- Catmull-Rom

namespace {
// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the slope at those ends. The four
// weights add up to 1, so moving all points moves the curve by the same amount. A tension of 1
// makes s zero and the segment straight.
Vec2 cardinalAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t) {
    float t2 = t * t, t3 = t2 * t;
    float s = (1 - tension) / 2;
    float b1 = s * ((-t3 + (2 * t2)) - t);
    float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    float b4 = s * (t3 - t2);
    return Vec2(p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4);
}
// The list must not be empty; both callers check that. Each of the n - 1 segments gets the same
// share of time whatever its length, so widely spaced points are passed faster. With 5 points a
// share is 0.25, and t = 0.6 falls in segment 2 at lt = 0.4, between pts[2] and pts[3].
Vec2 splineAt(const std::vector<Vec2>& pts, float t) {
    const std::size_t n = pts.size();
    // One point has no segment, and the share below would divide by zero.
    if (n == 1) return pts[0];
    std::size_t p;
    float lt;
    float deltaT = 1.0f / float(n - 1);
    if (t >= 1) {
        // Past the last segment all following neighbours are clamped to the last point, so the
        // result is that point.
        p = n - 1;
        lt = 1;
    } else {
        p = static_cast<std::size_t>(t / deltaT);
        if (p > n - 1) p = n - 1;
        lt = (t - deltaT * float(p)) / deltaT;
    }
    // The first and last segments lack an outer neighbour; the end point is used twice instead.
    auto at = [&](long i) {
        if (i < 0) i = 0;
        if (i > long(n) - 1) i = long(n) - 1;
        return pts[static_cast<std::size_t>(i)];
    };
    long ip = static_cast<long>(p);
    return cardinalAt(at(ip - 1), at(ip), at(ip + 1), at(ip + 2), 0.5f, lt);
}
}  // namespace

CatmullRomTo* CatmullRomTo::create(float d, const std::vector<Vec2>& points) {
    auto* a = new CatmullRomTo();
    a->points_ = points;
    return finish(a, d);
}
CatmullRomTo* CatmullRomTo::clone() const {
    return create(duration_, points_);
}
void CatmullRomTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
}
// The points are absolute and the node's own position is not used, so at t = 0 the node jumps to
// the first point.
void CatmullRomTo::update(float t) {
    if (target_ && !points_.empty()) target_->setPosition(splineAt(points_, t));
}

CatmullRomBy* CatmullRomBy::create(float d, const std::vector<Vec2>& points) {
    auto* a = new CatmullRomBy();
    a->points_ = points;
    return finish(a, d);
}
CatmullRomBy* CatmullRomBy::clone() const {
    return create(duration_, points_);
}
void CatmullRomBy::startWithTarget(Node* t) {
    CatmullRomTo::startWithTarget(t);
    // The points count as offsets from here. If the first one is not (0, 0), the node jumps by
    // that amount at the start.
    origin_ = t->getPosition();
}
// origin_ stays fixed during the run, so unlike MoveBy this overrides moves made by others.
void CatmullRomBy::update(float t) {
    if (target_ && !points_.empty()) target_->setPosition(origin_ + splineAt(points_, t));
}

// --- custom

ActionTween* ActionTween::create(float d, std::function<void(Node*, float)> fn) {
    auto* a = new ActionTween();
    a->fn_ = std::move(fn);
    return finish(a, d);
}
ActionTween* ActionTween::clone() const {
    return create(duration_, fn_);
}
// The function gets the raw progress and has to do its own interpolation. Under an easing that
// overshoots, the value can be above 1.
void ActionTween::update(float t) {
    if (target_ && fn_) fn_(target_, t);
}

}  // namespace eng
