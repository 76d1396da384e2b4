// How each group of ten levels looks on the map: every page shares one pale
// ground picture, tinted its own colour, and carries its own scenery from
// the level sheet (an orchard, a windmill hill, a berry field, a lake shore,
// an autumn wood, a sunflower field, a candy page, a seaside, a snowy page
// and a starry evening, for levels 1-10 .. 91-100). Neither the tint nor the
// scenery costs a texture or a draw call of its own.
#pragma once

#include <vector>

#include "platform/Engine.h"

namespace mappages {

// The ground colour of page 1..10 (white for any other page).
eng::Color3B groundTint(int page);

// One scenery picture, centred on (x, y) within its page (y from the page's
// bottom edge). Placed clear of the page's path, level nodes, their stars
// and the page's three decorations (map_cover_test checks the nodes).
struct Scenery {
    const char* picture;
    float x, y;
};
// The scenery of page 1..10; none for any other page.
std::vector<Scenery> sceneryOf(int page);

}  // namespace mappages
