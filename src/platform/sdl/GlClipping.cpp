// Clipping.
//
// A stencil that is one axis-aligned rectangle (a rectangle draw node, or a
// sprite clipped by its rectangle) and not inverted becomes a scissor: no
// stencil pass, no draw call. Anything else uses the stencil buffer: level d
// (1-based) owns stencil bit d-1, and content at depth d passes when every
// bit up to d matches what its level wants, set for a normal clip and clear
// for an inverted one. So nested and inverted clips combine with one
// glStencilFunc, and a level's stencil needs no intersection with its
// parents'. Scissor levels keep their bit unused and combine with the rest by
// the scissor test itself.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/sdl/GlRenderer.h"

namespace eng {

namespace {

constexpr int kStencilLevels = 8;
constexpr float kEpsilon = 0.01f;

bool inside(const Vertex* t, float x, float y) {
    auto side = [&](const Vertex& a, const Vertex& b) {
        return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    };
    float d0 = side(t[0], t[1]), d1 = side(t[1], t[2]), d2 = side(t[2], t[0]);
    bool neg = d0 < -kEpsilon || d1 < -kEpsilon || d2 < -kEpsilon;
    bool pos = d0 > kEpsilon || d1 > kEpsilon || d2 > kEpsilon;
    return !(neg && pos);
}

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

}  // namespace

// True when the held-back stencil covers exactly one axis-aligned rectangle.
bool GlRenderer::capturedRectangle(float alphaThreshold, Rect& out) const {
    if (captured_.empty()) return false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    std::vector<Vertex> triangles;
    for (const Captured& c : captured_) {
        // Pixels of a texture under an alpha threshold clip by their alpha.
        if (c.quad && alphaThreshold < 1.0f) return false;
        for (const Vertex& v : c.vertices) {
            // With the alpha test on, a faint colour would write nothing.
            if (alphaThreshold < 1.0f && v.a <= alphaThreshold * 255) return false;
            x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
        }
        if (c.quad) {
            const Vertex* q = c.vertices.data();  // bl, br, tl, tr
            triangles.insert(triangles.end(), {q[0], q[1], q[2], q[3], q[2], q[1]});
        } else {
            triangles.insert(triangles.end(), c.vertices.begin(), c.vertices.end());
        }
    }
    if (x1 - x0 <= kEpsilon || y1 - y0 <= kEpsilon) return false;
    // Every corner on the box, the areas adding up to the box, and the box's
    // middle and edge midpoints covered: then the triangles tile the box.
    double area = 0;
    auto onEdge = [&](float v, float lo, float hi) {
        return std::fabs(v - lo) <= kEpsilon || std::fabs(v - hi) <= kEpsilon;
    };
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vertex* t = &triangles[i];
        for (int k = 0; k < 3; ++k)
            if (!onEdge(t[k].x, x0, x1) || !onEdge(t[k].y, y0, y1)) return false;
        area += std::fabs(double(t[1].x - t[0].x) * (t[2].y - t[0].y) -
                          double(t[2].x - t[0].x) * (t[1].y - t[0].y)) /
                2;
    }
    double box = double(x1 - x0) * double(y1 - y0);
    if (std::fabs(area - box) > box * 1e-4) return false;
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, mx = (x1 - x0) / 4, my = (y1 - y0) / 4;
    const float probes[4][2] = {{cx, y0 + my}, {cx, y1 - my}, {x0 + mx, cy}, {x1 - mx, cy}};
    for (const auto& p : probes) {
        bool covered = false;
        for (std::size_t i = 0; i + 2 < triangles.size() && !covered; i += 3)
            covered = inside(&triangles[i], p[0], p[1]);
        if (!covered) return false;
    }
    out = Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

// Pixels whose centres lie inside the design rectangle, as rasterising it would.
PixelRect GlRenderer::toPixels(const Rect& r) const {
    float sx = design_.width > 0 ? viewport_.w / design_.width : 1;
    float sy = design_.height > 0 ? viewport_.h / design_.height : 1;
    auto first = [](float v) { return int(std::ceil(v - 0.5f)); };
    PixelRect p;
    p.x = viewport_.x + first(r.getMinX() * sx);
    p.y = viewport_.y + first(r.getMinY() * sy);
    p.w = std::max(0, viewport_.x + first(r.getMaxX() * sx) - p.x);
    p.h = std::max(0, viewport_.y + first(r.getMaxY() * sy) - p.y);
    return p;
}

void GlRenderer::applyScissor() {
    for (auto it = clips_.rbegin(); it != clips_.rend(); ++it)
        if (it->scissor) {
            const PixelRect& r = it->scissorRect;
            glEnable(GL_SCISSOR_TEST);
            glScissor(r.x, r.y, r.w, r.h);
            return;
        }
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::applyContentTest() {
    unsigned mask = 0, ref = 0;
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        const Clip& c = clips_[i];
        if (!c.active || c.scissor || c.drawingStencil) continue;
        unsigned bit = 1u << i;
        mask |= bit;
        if (!c.inverted) ref |= bit;
    }
    applyStencilTest(ref, mask);
}

void GlRenderer::applyStencilTest(unsigned ref, unsigned mask) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0);
    if (mask == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, GLint(ref), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GlRenderer::applyStencilWrite(unsigned bit, bool set) {
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glStencilFunc(GL_ALWAYS, set ? GLint(bit) : 0, bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

void GlRenderer::beginStencil(float alphaThreshold) {
    flush();
    if (capturing_) {
        // A clipping node inside a stencil: its geometry is part of the outer
        // stencil; nesting inside stencils is not clipped further.
        log("renderer: a clipping node inside a stencil is drawn as plain stencil");
    }
    Clip c;
    c.alphaThreshold = alphaThreshold;
    c.visible = clips_.empty() ? designRect() : clips_.back().visible;
    c.active = clips_.size() < std::size_t(kStencilLevels);
    if (!c.active && !warnedDepth_) {
        log("renderer: clipping nested deeper than %d levels is drawn unclipped", kStencilLevels);
        warnedDepth_ = true;
    }
    clips_.push_back(c);
    captured_.clear();
    capturing_ = true;
}

// A level's bit is clear everywhere when the level begins: the frame clears
// the whole stencil, and each level clears its bit at its end with one quad
// over its stencil's box. A masked glClear would need no box, but Mesa draws
// a masked clear with shaders of its own that the warm-up cannot reach:
// 3.6 ms in a level's first frame with a warm shader cache, 16-24 ms cold.
void GlRenderer::writeStencil(Clip& c) {
    if (!c.active) return;  // the geometry is dropped: past the last bit
    GLuint bit = 1u << (clips_.size() - 1);
    applyStencilWrite(bit, true);
    program_ = c.alphaThreshold < 1.0f ? &alphaTest_ : &plain_;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Captured& g : captured_)
        for (const Vertex& v : g.vertices) {
            x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
        }
    c.wroteBit = x1 > x0 && y1 > y0;
    // A point wider all round, so no pixel on the box's edge is left set.
    if (c.wroteBit) c.stencilBox = Rect(x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2);
    for (const Captured& g : captured_) {
        if (g.quad)
            drawQuadNow(g.texture, Quad{g.vertices[0], g.vertices[1], g.vertices[2], g.vertices[3]},
                        kStencilBlend);
        else
            drawTrianglesNow(g.vertices.data(), int(g.vertices.size()), kStencilBlend);
    }
    flush();
    program_ = &plain_;
}

void GlRenderer::clearStencil(const Clip& c) {
    applyScissor();  // the enclosing scissor, as when the bit was written
    applyStencilWrite(1u << (clips_.size() - 1), false);
    const Rect& b = c.stencilBox;
    auto at = [](float x, float y) { return Vertex{x, y, 0, 0, 255, 255, 255, 255}; };
    const Vertex box[6] = {at(b.getMinX(), b.getMinY()), at(b.getMaxX(), b.getMinY()),
                           at(b.getMaxX(), b.getMaxY()), at(b.getMinX(), b.getMinY()),
                           at(b.getMaxX(), b.getMaxY()), at(b.getMinX(), b.getMaxY())};
    program_ = &plain_;
    drawTrianglesNow(box, 6, kStencilBlend);
    flush();
}

void GlRenderer::beginClippedContent(bool inverted) {
    if (clips_.empty() || !capturing_) {
        log("renderer: clipped content without a stencil");
        return;
    }
    capturing_ = false;
    Clip& c = clips_.back();
    c.inverted = inverted;
    Rect rect;
    if (c.active && !inverted && capturedRectangle(c.alphaThreshold, rect)) {
        c.scissor = true;
        c.visible = intersection(c.visible, rect);
        c.scissorRect = toPixels(rect);
        // Inside the enclosing scissor as well.
        for (auto it = clips_.rbegin() + 1; it != clips_.rend(); ++it)
            if (it->scissor) {
                const PixelRect& o = it->scissorRect;
                PixelRect& r = c.scissorRect;
                int x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
                int x1 = std::min(r.x + r.w, o.x + o.w), y1 = std::min(r.y + r.h, o.y + o.h);
                r = PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
                break;
            }
    } else {
        writeStencil(c);
    }
    captured_.clear();
    c.drawingStencil = false;
    applyScissor();
    applyContentTest();
}

void GlRenderer::endClip() {
    flush();
    if (clips_.empty()) {
        log("renderer: endClip without a clip");
        return;
    }
    if (capturing_) {  // a stencil with no content: nothing to show
        capturing_ = false;
        captured_.clear();
    }
    if (clips_.back().wroteBit) clearStencil(clips_.back());
    clips_.pop_back();
    program_ = &plain_;
    applyScissor();
    applyContentTest();
}

}  // namespace eng
