// Filled shapes drawn without a texture (also used as clipping stencils).
#pragma once

#include <vector>

#include "platform/Node.h"

namespace eng {

class DrawNode : public Node {
public:
    static DrawNode* create();
    bool init() override;

    // Convex or concave simple polygon, filled by fan triangulation of a
    // convex outline; concave outlines must be split by the caller.
    void drawPolygon(const Vec2* verts, int count, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void drawSolidRect(const Vec2& origin, const Vec2& dest, const Color4F& color);
    void drawDot(const Vec2& pos, float radius, const Color4F& color);
    void clear();

    struct Triangle {
        Vec2 p[3];
        Color4F color;
    };
    const std::vector<Triangle>& getTriangles() const { return triangles_; }
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

private:
    std::vector<Triangle> triangles_;
};

}  // namespace eng
