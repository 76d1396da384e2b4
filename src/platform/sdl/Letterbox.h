// Where the design area sits in a window of any size: the largest rectangle
// of the design's aspect, centred, never stretched. Also maps window points
// (origin top-left, y down) back to design points (origin bottom-left).
#pragma once

#include "platform/Geometry.h"
#include "platform/sdl/GlRenderer.h"

namespace eng {

class Letterbox {
public:
    // design: the design area in points; window: the window's size in any
    // unit (pixels for the viewport, window points for the mouse).
    Letterbox(const Size& design, const Size& window);

    // The area in window units, origin top-left.
    const Rect& getArea() const { return area_; }
    // The same area as a GL viewport (origin bottom-left, whole pixels).
    PixelRect toViewport() const;
    // Design point for a window point; inside tells whether it hit the area.
    Vec2 toDesign(const Vec2& windowPoint, bool* inside = nullptr) const;

private:
    Size design_, window_;
    Rect area_;
};

}  // namespace eng
