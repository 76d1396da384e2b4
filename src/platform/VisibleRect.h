// The visible rectangle of the screen; every layout is a fraction of its
// width and height.
#pragma once

#include "platform/Geometry.h"

class VisibleRect {
public:
    // Computed from the director on first use, and again while the cached
    // size is still zero (before the design resolution is set).
    static eng::Rect getVisibleRect();
};
