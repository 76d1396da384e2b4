/*
 * Fits the design area into the window once, at construction; both conversions then only read that
 * stored rectangle.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace eng {

Letterbox::Letterbox(const Size& design, const Size& window) : design_(design), window_(window) {
    // A size of zero or less has no usable ratio, so the area becomes the whole window, negatives
    // raised to zero.
    if (design.width <= 0 || design.height <= 0 || window.width <= 0 || window.height <= 0) {
        area_ = Rect(0, 0, std::max(0.0f, window.width), std::max(0.0f, window.height));
        return;
    }
    // The smaller ratio keeps both sides inside: design 480x320 in window 1000x600 gives 1.875, so
    // a 900x600 area at x 50.
    float scale = std::min(window.width / design.width, window.height / design.height);
    float w = design.width * scale, h = design.height * scale;
    area_ = Rect((window.width - w) * 0.5f, (window.height - h) * 0.5f, w, h);
}

PixelRect Letterbox::toViewport() const {
    PixelRect r;
    r.x = int(std::lround(area_.origin.x));
    r.w = int(std::lround(area_.size.width));
    r.h = int(std::lround(area_.size.height));
    // GL counts rows from the bottom; the bars are symmetric but rounding is not.
    r.y = int(std::lround(window_.height)) - int(std::lround(area_.origin.y)) - r.h;
    if (r.y < 0) r.y = 0;
    return r;
}

Vec2 Letterbox::toDesign(const Vec2& p, bool* inside) const {
    // An empty area divides by 1 instead of zero.
    float w = area_.size.width > 0 ? area_.size.width : 1;
    float h = area_.size.height > 0 ? area_.size.height : 1;
    float x = (p.x - area_.origin.x) / w * design_.width;
    float y = (1.0f - (p.y - area_.origin.y) / h) * design_.height;
    // Edges count as inside; points on the bars still return coordinates, beyond the design's
    // range.
    if (inside) *inside = x >= 0 && x <= design_.width && y >= 0 && y <= design_.height;
    return Vec2(x, y);
}

}  // namespace eng
