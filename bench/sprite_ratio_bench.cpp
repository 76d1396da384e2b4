// The same sprites drawn through the game's renderer and through SDL's own
// 2D renderer (its OpenGL ES 2 back end), on the one offscreen window: the
// ratio of their times per frame (each frame waits for the driver with
// glFinish) says what the renderer's own work costs. Both are bound by
// Mesa's software vertex work here.
#ifdef PT_HAVE_SDL

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "OffscreenGl.h"

namespace {

constexpr int kSprites = 1000, kSide = 32, kW = 480, kH = 720;

// Where sprite i stands: spread over the whole design area, every one visible.
SDL_Rect placeOf(int i) {
    return SDL_Rect{(i * 37) % (kW - kSide), (i * 53) % (kH - kSide), kSide, kSide};
}

std::vector<uint8_t> texels() {
    std::vector<uint8_t> px(std::size_t(kSide * kSide * 4));
    for (std::size_t i = 0; i < px.size(); i += 4)
        px[i] = 200, px[i + 1] = 120, px[i + 2] = 40, px[i + 3] = 255;
    return px;
}

void BM_SpritesThroughTheRenderer(benchmark::State& state) {
    std::unique_ptr<eng::GlRenderer> renderer = startOffscreenRenderer(state);
    if (!renderer) return;
    eng::Texture2D* tex = eng::Texture2D::createWithData(kSide, kSide, texels(), "ratio");
    tex->retain();
    eng::Node* root = eng::Node::create();
    root->retain();
    for (int i = 0; i < kSprites; ++i) {
        eng::Sprite* s = eng::Sprite::createWithTexture(tex);
        const SDL_Rect r = placeOf(i);
        s->setAnchorPoint(eng::Vec2(0, 0));
        s->setPosition(float(r.x), float(kH - r.y - kSide));  // SDL counts y downwards
        root->addChild(s);
    }
    const eng::PixelRect viewport{0, 0, kW, kH};
    for (auto _ : state) {
        renderer->beginFrame(viewport, eng::Size(kW, kH));
        root->visit(renderer.get(), eng::AffineTransform::identity(), true);
        renderer->endFrame();
        glFinish();
    }
    state.counters["draw_calls"] = renderer->getLastFrameStats().drawCalls;
    root->release();
    renderer.reset();
    tex->release();
    eng::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_SpritesThroughTheRenderer)->Unit(benchmark::kMicrosecond);

void BM_SpritesThroughSdlRenderer(benchmark::State& state) {
    eng::SdlWindow* window = offscreenWindow();
    if (!window) {
        state.SkipWithError("no offscreen OpenGL ES 2 context");
        return;
    }
    // SDL's renderer makes a context of its own; the game's goes back afterwards.
    SDL_GLContext ours = SDL_GL_GetCurrentContext();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_Renderer* sdl = SDL_CreateRenderer(window->getHandle(), -1, SDL_RENDERER_ACCELERATED);
    if (!sdl) {
        state.SkipWithError("SDL's OpenGL ES 2 renderer does not start");
        SDL_GL_MakeCurrent(window->getHandle(), ours);
        return;
    }
    SDL_Texture* tex =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    const std::vector<uint8_t> px = texels();
    SDL_UpdateTexture(tex, nullptr, px.data(), kSide * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Rect> places;
    for (int i = 0; i < kSprites; ++i) places.push_back(placeOf(i));
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const SDL_Rect& r : places) SDL_RenderCopy(sdl, tex, nullptr, &r);
        SDL_RenderFlush(sdl);
        glFinish();
    }
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(sdl);
    SDL_GL_MakeCurrent(window->getHandle(), ours);
}
BENCHMARK(BM_SpritesThroughSdlRenderer)->Unit(benchmark::kMicrosecond);

}  // namespace

#endif  // PT_HAVE_SDL
