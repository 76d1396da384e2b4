// Drawing a level scene at rest through the OpenGL ES 2 renderer, offscreen
// (Mesa's software rasteriser here, so the times say little; the counts are
// what matter): draw calls and quads per frame are reported as counters.
#ifdef PT_HAVE_SDL

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "OffscreenGl.h"
#include "kit/LevelDriver.h"
#include "platform/Engine.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlImage.h"
#include "platform/sdl/SdlWindow.h"

namespace {

void BM_LevelSceneAtRest(benchmark::State& state) {
    const int level = int(state.range(0));
    std::unique_ptr<eng::GlRenderer> renderer = startOffscreenRenderer(state);
    if (!renderer) return;
    LevelDriver driver;
    LevelDriverOptions o;
    o.level = level;
    o.packageRoot = PT_ASSETS_DIR;
    std::string error;
    if (!driver.start(o, error)) {
        state.SkipWithError(("level does not start: " + error).c_str());
        return;
    }
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(renderer.get());
    const eng::Size design = director->getWinSize();
    const eng::PixelRect viewport{0, 0, int(design.width), int(design.height)};
    for (auto _ : state) {
        renderer->beginFrame(viewport, design);
        director->drawScene();
        renderer->endFrame();
        glFinish();
    }
    state.counters["draw_calls"] = renderer->getLastFrameStats().drawCalls;
    state.counters["quads"] = renderer->getLastFrameStats().quads;
    state.counters["triangles"] = renderer->getLastFrameStats().triangles;
    director->setRenderer(nullptr);
    driver.stop();
    renderer.reset();
}
BENCHMARK(BM_LevelSceneAtRest)->Arg(1)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

#endif  // PT_HAVE_SDL
