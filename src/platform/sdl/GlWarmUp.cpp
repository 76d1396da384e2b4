// Warm-up draws. A GL driver builds a shader variant for each combination of
// program, blend, stencil test and sampler state the first time a draw needs
// it, and at best caches it on disk: with a fresh cache Mesa's software
// driver spent 10-30 ms of one frame on each, the first time a universal's
// sparks went additive over the clipped board. The stencil's masks are part
// of the combination, and so is whether a texture's sides are powers of two
// (GLES2 samples the two apart). So each such kind of texture (a stand-in
// texel of each, made with the renderer) is drawn once in every combination
// this renderer uses for clips up to two levels deep, under an empty scissor
// that lets no pixel through.
// The game's renderer draws them at the end of frames from the second on
// (the first frame shows as soon as it can), a slice per frame, so that with
// the driver's cache warm no frame grows by more than about half a
// millisecond. A compile cannot be split, though, so with the cache cold a
// primer (ShaderPrimer.h) draws the same on a worker's context first, all at
// once, and the frames' warm-up is held until it is done: then each variant
// is a load from the driver's disk cache.
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <iterator>

#include "platform/sdl/GlRenderer.h"

namespace eng {

namespace {

bool powerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

struct Combination {
    enum { Unclipped, Stencil, AlphaStencil, Clipped } stage;
    unsigned bits;  // the stencil bits written, or tested
    BlendMode blend;
};
// Content is drawn premultiplied or additive (opaque only ever draws a
// stencil), and a stencil in one blend; clips nest two levels deep at most,
// the outer one a scissor or a stencil.
constexpr BlendMode kAdd = BlendMode::Additive, kPre = BlendMode::Premultiplied;
constexpr BlendMode kStencil = GlRenderer::kStencilBlend;
constexpr Combination kCombinations[] = {
    {Combination::Unclipped, 0, kPre},        {Combination::Unclipped, 0, kAdd},
    {Combination::Stencil, 1, kStencil},      {Combination::Stencil, 2, kStencil},
    {Combination::AlphaStencil, 1, kStencil}, {Combination::AlphaStencil, 2, kStencil},
    {Combination::Clipped, 1, kPre},          {Combination::Clipped, 1, kAdd},
    {Combination::Clipped, 2, kPre},          {Combination::Clipped, 2, kAdd},
    {Combination::Clipped, 3, kPre},          {Combination::Clipped, 3, kAdd},
};

}  // namespace

void GlRenderer::queueWarmUp(unsigned texture, int wide, int high) {
    const int kind = (powerOfTwo(wide) ? 1 : 0) | (powerOfTwo(high) ? 2 : 0);
    if (warmedKinds_.count(kind)) return;
    for (const WarmUp& w : warmPending_)
        if (w.kind == kind) return;
    warmPending_.push_back({texture, kind, 0});
}

void GlRenderer::warmUpAll(const std::function<void()>& afterEach) {
    if (!afterEach) return warmUp(0);
    // A slice shorter than any draw: one draw a call.
    constexpr double kOneDraw = 1e-9;
    while (isWarmingUp()) {
        warmUp(kOneDraw);
        afterEach();
    }
}

void GlRenderer::warmUp(double sliceSeconds) {
    flush();  // each warm-up batch's flush counts its time as submit
    const int drawCalls = current_.drawCalls, triangles = current_.triangles;
    const auto begun = std::chrono::steady_clock::now();
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    const Vertex corner[3] = {{0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 0, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 0, 0}};
    bool drew = false;
    while (!warmPending_.empty()) {
        // Combination by combination over the kinds, in the table's order:
        // what every screen draws first (unclipped content) is built first.
        auto next = std::min_element(warmPending_.begin(), warmPending_.end(),
                                     [](const WarmUp& a, const WarmUp& b) { return a.done < b.done; });
        WarmUp& w = *next;
        if (drew && sliceSeconds > 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count() >= sliceSeconds)
            break;
        const Combination& c = kCombinations[w.done];
        if (c.stage == Combination::Stencil || c.stage == Combination::AlphaStencil)
            applyStencilWrite(c.bits);
        else
            applyStencilTest(c.bits, c.bits);
        program_ = c.stage == Combination::AlphaStencil ? &alphaTest_ : &plain_;
        prepare(w.texture, c.blend, 3);
        for (const Vertex& v : corner) {
            pushVertex(v);
            indices_.push_back(uint16_t(vertices_.size() - 1));
        }
        ++batchTriangles_;  // its own indices, not the quads' pattern
        flush();
        ++current_.warmUpDraws;
        drew = true;
        if (++w.done == int(std::size(kCombinations))) {
            warmedKinds_.insert(w.kind);
            warmPending_.erase(next);
        }
    }
    program_ = &plain_;
    current_.drawCalls = drawCalls;
    current_.triangles = triangles;
    applyScissor();
    applyContentTest();
}

}  // namespace eng
