// The OpenGL ES 2 implementation of the scene graph's renderer.
//
// Index
//   - frame: beginFrame sets the viewport and projection, endFrame flushes
//   - batching: consecutive quads and triangles of one texture and blend mode
//     go out in one glDrawElements; untextured triangles use a white texel so
//     colour layers and draw nodes batch with each other
//   - clipping: an axis-aligned rectangle becomes a scissor (no draw call);
//     any other stencil takes one stencil bit per nesting level (8 levels),
//     GlClipping.cpp
//   - warm-up: each kind of texture is drawn once, invisibly, in every
//     program, blend and stencil combination (GlWarmUp.cpp), from the first
//     frames on, so the driver builds its shader variants while the loading
//     screen shows, not mid-effect or at a screen change; a primer on a
//     worker's context compiles them first (ShaderPrimer.h)
//   - culling: a quad wholly outside the design area (or the scissor that
//     clips it) is dropped before it reaches a batch, so what scrolled away
//     costs no vertices and breaks no run of one texture
//   - uploads: a picture larger than a frame's share
//     (TextureCache::kAheadBytesPerFrame) goes to the GPU in strips of rows,
//     a share each frame; it draws only once its last strip is sent, and a
//     draw that needs it earlier sends the rest at once (not in the web
//     build, whose one-call upload stays)
//   - statistics: draw calls and quads of the last finished frame
//
// Hazard: every GL call needs the context that was current at construction.
// Destroy the renderer before the context, and only after the textures it
// uploaded are gone or the release hook has been cleared (the destructor
// clears it, so later texture deaths touch no GL).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Renderer.h"

namespace eng {

struct RenderStats {
    int drawCalls = 0;
    int quads = 0;
    int triangles = 0;         // untextured triangles (colour layers, draw nodes)
    int lateUploads = 0;       // textures first sent to the GPU by a draw, not when they loaded
    int warmUpDraws = 0;       // invisible draws that had the driver build its variants ahead
    int culledQuads = 0;       // quads dropped because nothing of them could show
    double submitSeconds = 0;  // wall time in GL calls: batches sent, textures uploaded, warm-up
};

// Pixel rectangle of the framebuffer, origin bottom-left as GL counts.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class GlRenderer : public Renderer {
public:
    // A stencil's colour is masked away, so it is drawn in one blend whatever
    // its nodes ask for: fewer shader variants, longer batches.
    static constexpr BlendMode kStencilBlend = BlendMode::Opaque;

    // Compiles the programs; false (with one log line) when GL refuses.
    static GlRenderer* create();
    // A renderer that only has the driver build its shader variants, on a
    // worker thread's own context (ShaderPrimer.h): it sets no texture-cache
    // hooks and writes no log lines.
    static GlRenderer* createPrimer();
    bool init();
    ~GlRenderer() override;

    // viewport: where the design area lands in the framebuffer; design: its size in points.
    void beginFrame(const PixelRect& viewport, const Size& design);
    void endFrame();
    // Counts of the frame being drawn, and of the last one endFrame closed.
    const RenderStats& getCurrentStats() const { return current_; }
    const RenderStats& getLastFrameStats() const { return last_; }
    const PixelRect& getViewport() const { return viewport_; }

    void drawQuad(Texture2D* tex, const Quad& q, BlendMode blend) override;
    void drawTriangles(const Vertex* v, int count, BlendMode blend) override;
    void beginStencil(float alphaThreshold) override;
    void beginClippedContent(bool inverted) override;
    void endClip() override;

    // Sends the pending batch now (a screenshot or a texture death needs it).
    void flush();
    int getClipDepth() const { return int(clips_.size()); }
    // Whether warm-up draws are still to go out (see GlWarmUp.cpp).
    bool isWarmingUp() const { return !warmPending_.empty(); }
    // Every warm-up draw at once, inside a frame: a primer's whole work.
    // afterEach, when given, runs after each draw (with a cold driver cache,
    // after each compile).
    void warmUpAll(const std::function<void()>& afterEach = {});
    // While held, the frames' warm-up waits: a primer is building the same
    // variants into the driver's disk cache, from which it then loads them.
    void setWarmUpHeld(bool held) { warmUpHeld_ = held; }
    bool isWarmUpHeld() const { return warmUpHeld_; }
    // Pictures whose strips are not all sent yet.
    std::size_t getPicturesInStrips() const { return strips_.size(); }

private:
    GlRenderer() = default;
    struct Program {
        unsigned id = 0;
        int aPos = -1, aTex = -1, aColor = -1;
        int uMvp = -1, uSampler = -1, uThreshold = -1;
    };
    bool buildProgram(Program& p, bool alphaTest);
    unsigned textureHandle(Texture2D* tex);
    // Gives the texture a GL name and its pixels; returns the name.
    unsigned upload(Texture2D* tex);
    // Gives the texture a GL name and storage; its rows follow in strips.
    void beginStrips(Texture2D* tex);
    // Sends strips of the pictures under way, the first begun first, until
    // about `bytes` have gone; a picture whose last strip went becomes usable.
    void sendStrips(std::size_t bytes);
    // Sends the rest of this picture's rows now; false when it is not under way.
    bool finishStrips(Texture2D* tex);
    // The picture's pixels are all on the GPU: it may draw, its CPU copy may go.
    void uploaded(Texture2D* tex, unsigned name);
    // Flushes first when the state changes or the vertices would not fit.
    void prepare(unsigned texture, BlendMode blend, int vertices);
    void applyBlend(BlendMode blend);
    void applyContentTest();
    // Stencil state while a clip level sets `bit` (or clears it again where
    // its stencil drew); test state for content.
    static void applyStencilWrite(unsigned bit, bool set = true);
    static void applyStencilTest(unsigned ref, unsigned mask);
    // Sampler kinds (which sides are a power of two) not yet warmed up.
    void queueWarmUp(unsigned texture, int wide, int high);
    // Warm-up draws for about sliceSeconds past the first (0: all of them).
    // A frame's slice: with the driver's cache warm (about 0.2 ms a draw) no
    // frame grows by more than about half a millisecond.
    static constexpr double kWarmUpSliceSeconds = 0.0005;
    void warmUp(double sliceSeconds);
    void pushVertex(const Vertex& v);

    struct Clip {
        bool inverted = false;
        bool drawingStencil = true;
        float alphaThreshold = 1;
        bool active = true;     // false past the eighth level: drawn unclipped
        bool scissor = false;   // a rectangle: clipped by the scissor, no stencil bit
        PixelRect scissorRect;  // intersected with the enclosing scissors
        Rect visible;           // design points that can show inside it (for culling)
        bool wroteBit = false;  // a stencil level that set its bit, to clear at its end
        Rect stencilBox;        // around everything its stencil drew
    };
    // Stencil geometry is held back until the content begins, to see whether
    // it is a plain rectangle.
    struct Captured {
        Texture2D* texture = nullptr;  // alive: the stencil node is being visited
        std::vector<Vertex> vertices;  // a quad as bl, br, tl, tr; or triangles
        bool quad = false;
    };
    void drawQuadNow(Texture2D* tex, const Quad& q, BlendMode blend);
    // Whether none of the quad can show: outside the innermost visible rectangle.
    bool culled(const Quad& q) const;
    Rect designRect() const { return Rect(0, 0, design_.width, design_.height); }
    void drawTrianglesNow(const Vertex* v, int count, BlendMode blend);
    bool capturedRectangle(float alphaThreshold, Rect& out) const;
    PixelRect toPixels(const Rect& design) const;
    void applyScissor();
    void writeStencil(Clip& c);
    // Clears the level's bit again over its stencil's box.
    void clearStencil(const Clip& c);

    Program plain_, alphaTest_;
    Program* program_ = nullptr;
    unsigned vbo_ = 0, ibo_ = 0, quadIbo_ = 0, white_ = 0;
    unsigned kindTexels_[3] = {};  // the warm-up's stand-ins for the kinds the white texel is not
    float mvp_[16] = {};
    PixelRect viewport_;
    Size design_;
    bool capturing_ = false;
    std::vector<Captured> captured_;

    // The pending batch.
    struct GpuVertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    std::vector<GpuVertex> vertices_;
    std::vector<uint16_t> indices_;
    unsigned batchTexture_ = 0;
    BlendMode batchBlend_ = BlendMode::Premultiplied;
    int batchQuads_ = 0, batchTriangles_ = 0;
    // Textures this renderer uploaded, by GL name; a name kept by a texture
    // from an older context is not trusted.
    std::map<unsigned, Texture2D*> uploaded_;
    struct Strips {
        Texture2D* texture = nullptr;
        unsigned name = 0;
        int rowsSent = 0;
    };
    std::vector<Strips> strips_;  // the first begun is sent first
    struct WarmUp {
        unsigned texture = 0;
        int kind = 0;
        int done = 0;  // combinations drawn
    };
    std::vector<WarmUp> warmPending_;  // drawn at the end of the next frame
    std::set<int> warmedKinds_;
    int framesEnded_ = 0;
    bool warmUpHeld_ = false;
    bool primer_ = false;

    int maxTextureSize_ = 2048;
    std::set<std::string> tooLarge_;  // logged once each

    std::vector<Clip> clips_;
    bool warnedDepth_ = false;
    bool inFrame_ = false;

    RenderStats current_, last_;
};

}  // namespace eng
