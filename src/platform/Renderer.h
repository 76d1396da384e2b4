// What the scene graph hands to a drawing backend. The headless backend has
// no renderer; the SDL backend implements this on OpenGL ES 2.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/Sprite.h"

namespace eng {

class Texture2D;

struct Vertex {
    float x, y;          // world (design) points
    float u, v;          // texture coordinates
    uint8_t r, g, b, a;  // colour with opacity; premultiplied by the renderer
};
struct Quad {
    Vertex bl, br, tl, tr;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Consecutive calls with the same texture and blend mode may be merged
    // into one draw call.
    virtual void drawQuad(Texture2D* tex, const Quad& q, BlendMode blend) = 0;
    // Untextured triangles (colour layers, draw nodes); count is a multiple of 3.
    virtual void drawTriangles(const Vertex* v, int count, BlendMode blend) = 0;

    // Clipping: everything drawn between beginStencil and beginClippedContent
    // writes only the stencil (pixels with alpha above the threshold when it
    // is below 1); content up to endClip shows inside it, or outside it when
    // inverted. Calls nest.
    virtual void beginStencil(float alphaThreshold) = 0;
    virtual void beginClippedContent(bool inverted) = 0;
    virtual void endClip() = 0;
};

}  // namespace eng
