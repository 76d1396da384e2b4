// Progress timers: a bar that grows from a midpoint along its change-rate
// axes, or a radial sweep clockwise from twelve o'clock.
#include "platform/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"

namespace eng {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createAndInit(new ProgressTimer(), &ProgressTimer::initWithSprite, sprite);
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite) {
        log("progress timer: no sprite given");
        return false;
    }
    if (!Node::init()) return false;
    sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(sprite->getContentSize());
    return true;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

void ProgressTimer::setPercentage(float p) {
    if (!(p > 0)) p = 0;  // also NaN
    percentage_ = std::min(p, 100.0f);
}

namespace {

// The shown part of the unit square for a bar.
void barBounds(Vec2 midpoint, Vec2 rate, float alpha, bool reverse, Vec2& lo, Vec2& hi) {
    rate = Vec2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
    midpoint = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
    // Reversed, the bar grows from the mirrored midpoint.
    if (reverse) midpoint = Vec2(1 - midpoint.x, 1 - midpoint.y);
    // An axis that does not change shows whole; one that does shows alpha of it.
    const Vec2 half((1 - rate.x + alpha * rate.x) * 0.5f, (1 - rate.y + alpha * rate.y) * 0.5f);
    lo = midpoint - half;
    hi = midpoint + half;
    // Centred on the midpoint, then pushed back inside the square.
    if (lo.x < 0) hi.x -= lo.x, lo.x = 0;
    if (hi.x > 1) lo.x -= hi.x - 1, hi.x = 1;
    if (lo.y < 0) hi.y -= lo.y, lo.y = 0;
    if (hi.y > 1) lo.y -= hi.y - 1, hi.y = 1;
}

// Texture coordinates at a node-space point of the sprite's quad (affine in
// the quad, so rotated and flipped frames come out right).
void uvAt(const Quad& q, float x, float y, float& u, float& v) {
    const float w = q.br.x - q.bl.x, h = q.tl.y - q.bl.y;
    const float s = w > 0 ? (x - q.bl.x) / w : 0, t = h > 0 ? (y - q.bl.y) / h : 0;
    u = q.bl.u + s * (q.br.u - q.bl.u) + t * (q.tl.u - q.bl.u);
    v = q.bl.v + s * (q.br.v - q.bl.v) + t * (q.tl.v - q.bl.v);
}

Vertex vertexAt(const Quad& q, const AffineTransform& t, Vec2 p, const Color3B& c, uint8_t a) {
    Vertex out{};
    uvAt(q, p.x, p.y, out.u, out.v);
    Vec2 w = t.apply(p);
    out.x = w.x, out.y = w.y;
    out.r = c.r, out.g = c.g, out.b = c.b, out.a = a;
    return out;
}

}  // namespace

Rect ProgressTimer::getVisibleRect() const {
    const Size& size = contentSize_;
    const float alpha = percentage_ / 100.0f;
    if (type_ == Type::RADIAL) {
        // The sweep's bounding box is not worth computing: any sweep may
        // touch every edge, so it is all or nothing.
        return alpha > 0 ? Rect(0, 0, size.width, size.height) : Rect();
    }
    Vec2 lo, hi;
    barBounds(midpoint_, changeRate_, alpha, reverse_, lo, hi);
    return Rect(lo.x * size.width, lo.y * size.height, (hi.x - lo.x) * size.width,
                (hi.y - lo.y) * size.height);
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    Quad full;
    if (!renderer || !sprite_ || percentage_ <= 0 || !sprite_->getLocalQuad(full)) return;
    const Color3B& sc = sprite_->getDisplayedColor();
    const Color3B& mc = getDisplayedColor();
    const Color3B c(uint8_t(sc.r * mc.r / 255), uint8_t(sc.g * mc.g / 255), uint8_t(sc.b * mc.b / 255));
    const uint8_t a = uint8_t(sprite_->getDisplayedOpacity() * getDisplayedOpacity() / 255);
    const BlendMode blend = sprite_->getBlendMode();

    if (type_ == Type::BAR) {
        // The visible rectangle cut to the drawn (possibly trimmed) quad.
        Rect vis = getVisibleRect();
        float x0 = std::max(vis.getMinX(), full.bl.x), x1 = std::min(vis.getMaxX(), full.br.x);
        float y0 = std::max(vis.getMinY(), full.bl.y), y1 = std::min(vis.getMaxY(), full.tl.y);
        if (x1 <= x0 || y1 <= y0) return;
        Quad q;
        q.bl = vertexAt(full, nodeToWorld, Vec2(x0, y0), c, a);
        q.br = vertexAt(full, nodeToWorld, Vec2(x1, y0), c, a);
        q.tl = vertexAt(full, nodeToWorld, Vec2(x0, y1), c, a);
        q.tr = vertexAt(full, nodeToWorld, Vec2(x1, y1), c, a);
        renderer->drawQuad(sprite_->getTexture(), q, blend);
        return;
    }

    // Radial: a fan of triangles (quads with two corners on the centre) from
    // twelve o'clock clockwise, or anticlockwise when reversed. The fan runs
    // along the quad's outline through every corner the sweep passes, so the
    // shown area is exact and texture coordinates stay linear.
    const float x0 = full.bl.x, x1 = full.br.x, y0 = full.bl.y, y1 = full.tl.y;
    const Vec2 centre(x0 + (x1 - x0) * std::clamp(midpoint_.x, 0.0f, 1.0f),
                      y0 + (y1 - y0) * std::clamp(midpoint_.y, 0.0f, 1.0f));
    const float side = reverse_ ? -1.0f : 1.0f;
    const float twoPi = 2.0f * float(M_PI);
    const float sweep = percentage_ / 100.0f * twoPi;
    // Where the ray at angle a (from "up", in the sweep's direction) leaves the quad.
    auto edgePoint = [&](float ang) {
        const float dx = std::sin(ang) * side, dy = std::cos(ang);
        float t = 1e30f;
        if (dx > 1e-6f) t = std::min(t, (x1 - centre.x) / dx);
        if (dx < -1e-6f) t = std::min(t, (x0 - centre.x) / dx);
        if (dy > 1e-6f) t = std::min(t, (y1 - centre.y) / dy);
        if (dy < -1e-6f) t = std::min(t, (y0 - centre.y) / dy);
        if (t > 1e29f) t = 0;  // a flat quad: nothing to sweep
        return Vec2(centre.x + dx * t, centre.y + dy * t);
    };
    auto angleOf = [&](const Vec2& p) {
        float a = std::atan2((p.x - centre.x) * side, p.y - centre.y);
        return a < 0 ? a + twoPi : a;
    };
    struct Stop {
        float angle;
        Vec2 p;
    };
    std::vector<Stop> stops = {{0, edgePoint(0)}};
    for (const Vec2& corner : {Vec2(x1, y1), Vec2(x1, y0), Vec2(x0, y0), Vec2(x0, y1)}) {
        const float a = angleOf(corner);
        if (a > 0 && a < sweep) stops.push_back({a, corner});
    }
    std::sort(stops.begin(), stops.end(), [](const Stop& l, const Stop& r) { return l.angle < r.angle; });
    stops.push_back({sweep, edgePoint(sweep)});
    for (std::size_t i = 1; i < stops.size(); ++i) {
        Quad q;
        q.bl = vertexAt(full, nodeToWorld, centre, c, a);
        q.tl = q.bl;
        q.br = vertexAt(full, nodeToWorld, stops[i - 1].p, c, a);
        q.tr = vertexAt(full, nodeToWorld, stops[i].p, c, a);
        renderer->drawQuad(sprite_->getTexture(), q, blend);
    }
}

}  // namespace eng
