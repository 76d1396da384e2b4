// Colour constants and the affine transform helpers.
#include "platform/Geometry.h"

#include <algorithm>

namespace eng {

const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::BLACK(0, 0, 0);

AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    AffineTransform r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    if (det == 0) {
        // A node scaled to nothing has no inside: send every point far away
        // (finite, so integer conversions of the result stay defined).
        AffineTransform r;
        r.a = r.b = r.c = r.d = 0;
        r.tx = r.ty = -1.0e7f;
        return r;
    }
    float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

Rect applyTransform(const Rect& rc, const AffineTransform& t) {
    Vec2 p[4] = {t.apply(Vec2(rc.getMinX(), rc.getMinY())), t.apply(Vec2(rc.getMaxX(), rc.getMinY())),
                 t.apply(Vec2(rc.getMinX(), rc.getMaxY())), t.apply(Vec2(rc.getMaxX(), rc.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace eng
