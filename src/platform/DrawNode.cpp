/*
 * Keeps filled shapes as coloured triangles in node space and hands them to the renderer in one
 * call per draw. Rectangles and dots are reduced to borderless polygons, so drawPolygon is the one
 * place that adds triangles. Drawing does not use the list up: a shape is added once and stays
 * until clear().
 */
#include "platform/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Renderer.h"

namespace eng {

namespace {

// Enough segments that a dot of the board's size looks round.
constexpr int kDotSegments = 24;

uint8_t toByte(float f) {
    if (!(f > 0)) return 0;  // also NaN
    if (f >= 1) return 255;
    // Rounds to nearest: 0.5 gives 127.5 and so 128.
    return uint8_t(std::lround(f * 255.0f));
}

}  // namespace

DrawNode* DrawNode::create() {
    return createAndInit(new DrawNode());
}

bool DrawNode::init() {
    return Node::init();
}

void DrawNode::drawPolygon(const Vec2* verts, int count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (!verts || count < 3) {
        log("draw node: a polygon needs at least 3 points (got %d)", verts ? count : 0);
        return;
    }
    // Kept even when transparent: as a stencil the shape still counts.
    for (int i = 1; i + 1 < count; ++i) triangles_.push_back({{verts[0], verts[i], verts[i + 1]}, fill});
    if (borderWidth > 0 && border.a > 0) {
        // Each edge becomes a band of borderWidth centred on it.
        const float half = borderWidth * 0.5f;
        for (int i = 0; i < count; ++i) {
            // The modulo closes the outline: the last edge runs back to point 0.
            Vec2 a = verts[i], b = verts[(i + 1) % count];
            Vec2 d = b - a;
            float len = d.length();
            // Repeated points give an edge without direction; dividing by its length would yield
            // NaN corners.
            if (len <= 0) continue;
            // The edge's normal, half a border long. For (0,0) to (10,0) and width 2 it is (0,1),
            // so the band spans y -1 to 1.
            Vec2 n(-d.y / len * half, d.x / len * half);
            triangles_.push_back({{a + n, a - n, b - n}, border});
            triangles_.push_back({{a + n, b - n, b + n}, border});
        }
    }
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& dest, const Color4F& color) {
    const Vec2 pts[4] = {origin, Vec2(dest.x, origin.y), dest, Vec2(origin.x, dest.y)};
    drawPolygon(pts, 4, color, 0, Color4F());
}

void DrawNode::drawDot(const Vec2& pos, float radius, const Color4F& color) {
    // Written this way round so that a NaN radius is refused too.
    if (!(radius > 0)) return;
    Vec2 pts[kDotSegments];
    for (int i = 0; i < kDotSegments; ++i) {
        // Steps of 15 degrees; the last point is at 345, so the first is not repeated.
        float a = float(i) * 2.0f * float(M_PI) / float(kDotSegments);
        pts[i] = Vec2(pos.x + radius * std::cos(a), pos.y + radius * std::sin(a));
    }
    drawPolygon(pts, kDotSegments, color, 0, Color4F());
}

void DrawNode::clear() {
    triangles_.clear();
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!renderer || triangles_.empty()) return;
    const float opacity = float(getDisplayedOpacity()) / 255.0f;
    std::vector<Vertex> verts;
    verts.reserve(triangles_.size() * 3);
    for (const Triangle& t : triangles_) {
        const uint8_t r = toByte(t.color.r), g = toByte(t.color.g), b = toByte(t.color.b);
        const uint8_t a = toByte(t.color.a * opacity);
        for (const Vec2& p : t.p) {
            Vec2 w = nodeToWorld.apply(p);
            verts.push_back(Vertex{w.x, w.y, 0, 0, r, g, b, a});
        }
    }
    renderer->drawTriangles(verts.data(), int(verts.size()), BlendMode::Premultiplied);
}

}  // namespace eng
