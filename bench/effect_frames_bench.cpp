// Main-thread frame times during the heaviest effects, drawn offscreen through
// the OpenGL ES 2 renderer exactly as the desktop game draws a frame
// (update, draw, submit; the finish that waits for the software rasteriser is
// left out, as the game reports its swap apart). Each case lays two specials
// side by side on the plain 9x9 bench board with the game's own art, swaps
// them with a touch and runs until the board has been idle for half a
// second. Every frame goes through the game's own frame statistics, so the
// counters read as `plumtwist --stats` does; one at-rest frame goes first
// because the statistics keep the first frame out of the percentiles, then
// the frames of the renderer's warm-up, which are counted apart.
//
//   build/rel/bench/plumtwist_bench --benchmark_filter=BM_EffectFrames
#ifdef PT_HAVE_SDL

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "OffscreenGl.h"
#include "app/FrameStats.h"
#include "kit/BoardLayout.h"
#include "kit/LevelDriver.h"
#include "platform/Engine.h"
#include "platform/Headless.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlImage.h"
#include "platform/sdl/SdlWindow.h"

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kSide = 9;
constexpr int kRestFramesAfter = 30;
constexpr int kMaxFrames = 60 * 20;

// (row, col) -> token; the rest is a filler with no line of three.
using Pieces = std::vector<std::pair<std::pair<int, int>, const char*>>;

struct Effect {
    const char* name;
    int row, col, row2, col2;  // the swap
    Pieces pieces;
};

// Bombs and blasters use colours 4 and 5, which the filler never has, so only
// the swap sets anything off. The chain's further bombs sit inside the first
// blast and each the next one's reach.
const Pieces kChain = {{{4, 4}, "4B"}, {{4, 5}, "5B"}, {{2, 3}, "4B"}, {{6, 7}, "5B"},
                       {{1, 2}, "5B"}, {{7, 8}, "4B"}, {{0, 1}, "4B"}, {{8, 6}, "5B"}};
const Effect kEffects[] = {
    {"universal_with_universal", 4, 4, 4, 5, {{{4, 4}, "U"}, {{4, 5}, "U"}}},
    {"bomb_with_bomb", 4, 4, 4, 5, {{{4, 4}, "4B"}, {{4, 5}, "5B"}}},
    {"bomb_chain", 4, 4, 4, 5, kChain},
};

std::string layoutOf(const Effect& e) {
    std::ostringstream out;
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            std::string t = std::to_string((r + 2 * c) % 4);
            for (const auto& [cell, token] : e.pieces)
                if (cell == std::make_pair(r, c)) t = token;
            out << t << (c + 1 < kSide ? " " : "\n");
        }
    }
    return out.str();
}

// One frame as the desktop game draws it, into `stats` when given; its
// main-thread time.
double frame(eng::GlRenderer& renderer, FrameStats* stats) {
    eng::Director* director = eng::Director::getInstance();
    const eng::Size design = director->getWinSize();
    const auto begun = std::chrono::steady_clock::now();
    renderer.beginFrame(eng::PixelRect{0, 0, int(design.width), int(design.height)}, design);
    director->mainLoop(kStep);
    renderer.endFrame();
    const double totalMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
    glFinish();
    const eng::RenderStats& r = renderer.getLastFrameStats();
    FrameSample s;
    s.updateMs = 1000.0 * director->getLastUpdateSeconds();
    s.submitMs = 1000.0 * r.submitSeconds;
    s.drawMs = std::max(0.0, totalMs - s.updateMs - s.submitMs);
    s.drawCalls = r.drawCalls;
    s.quads = r.quads;
    if (stats) stats->frame(s);
    return totalMs;
}

// Reads the summary line's numbers into the benchmark's counters.
void report(benchmark::State& state, const std::string& summary) {
    std::istringstream in(summary);
    std::string key;
    double value = 0;
    while (in >> key >> value)
        if (key != "first_frame_ms") state.counters[key] = value;
}

void BM_EffectFrames(benchmark::State& state) {
    const Effect& effect = kEffects[state.range(0)];
    state.SetLabel(effect.name);
    std::unique_ptr<eng::GlRenderer> renderer = startOffscreenRenderer(state);
    if (!renderer) return;
    LevelDriverOptions o;
    o.level = kSide;
    o.packageRoot = PT_ASSETS_DIR;
    o.levelsDir = PT_BENCH_LEVELS;
    o.keepTutorials = false;
    std::string error;
    if (!parseBoardLayout(layoutOf(effect), o.preset, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string csv = std::string("/tmp/plumtwist_bench_") + effect.name + ".csv";
    std::unique_ptr<FrameStats> stats(FrameStats::open(csv));
    if (!stats) {
        state.SkipWithError("cannot write the frame statistics");
        return;
    }
    int warmUpFrames = 0;
    double warmUpMs = 0;
    for (auto _ : state) {
        LevelDriver driver;
        if (!driver.start(o, error) || !driver.waitUntilIdle()) {
            state.SkipWithError(("level does not start: " + error).c_str());
            break;
        }
        eng::Director* director = eng::Director::getInstance();
        director->setRenderer(renderer.get());
        double mainMs = frame(*renderer, stats.get());  // at rest
        // The rest of the loading: the renderer's warm-up draws (a fresh
        // renderer's first level only), at rest and counted apart.
        while (renderer->isWarmingUp() && warmUpFrames < kMaxFrames) {
            warmUpMs += frame(*renderer, nullptr);
            ++warmUpFrames;
        }
        const eng::Vec2 a = driver.cellCenter(effect.row, effect.col);
        const eng::Vec2 b = driver.cellCenter(effect.row2, effect.col2);
        eng::Headless::touchBegan(a);
        mainMs += frame(*renderer, stats.get());
        eng::Headless::touchMoved((a + b) * 0.5f);
        mainMs += frame(*renderer, stats.get());
        eng::Headless::touchMoved(b);
        eng::Headless::touchEnded(b);
        int idle = 0;
        for (int i = 0; i < kMaxFrames && idle < kRestFramesAfter; ++i) {
            mainMs += frame(*renderer, stats.get());
            idle = driver.isIdle() ? idle + 1 : 0;
        }
        state.SetIterationTime(mainMs / 1000.0);
        director->setRenderer(nullptr);
        driver.stop();
    }
    report(state, stats->summary());
    state.counters["warm_up_frames"] = warmUpFrames;
    state.counters["warm_up_ms"] = warmUpMs;
    renderer.reset();
}
BENCHMARK(BM_EffectFrames)
    ->DenseRange(0, int(std::size(kEffects)) - 1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

#endif  // PT_HAVE_SDL
