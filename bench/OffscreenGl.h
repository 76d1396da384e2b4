// The offscreen OpenGL ES 2 set-up the drawing benchmarks share: one window
// for the whole process (closing it would unload the GL driver, and a second
// one is a second context), a renderer and the picture decoder.
#pragma once
#ifdef PT_HAVE_SDL

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlImage.h"
#include "platform/sdl/SdlWindow.h"

inline eng::SdlWindow* offscreenWindow() {
    static eng::SdlWindow* w = [] {
        eng::SdlWindow::Options o;
        o.offscreen = true;
        return eng::SdlWindow::open(o).release();
    }();
    return w;
}

// A renderer on the offscreen window with logging quiet and the decoder
// installed (before the sheets load, so they have pixels); null after
// skipping the benchmark with the reason.
inline std::unique_ptr<eng::GlRenderer> startOffscreenRenderer(benchmark::State& state) {
    if (!offscreenWindow()) {
        state.SkipWithError("no offscreen OpenGL ES 2 context");
        return nullptr;
    }
    std::unique_ptr<eng::GlRenderer> renderer(eng::GlRenderer::create());
    if (!renderer) {
        state.SkipWithError("the GL renderer does not start");
        return nullptr;
    }
    eng::setLogQuiet(true);
    eng::installSdlImageDecoder();
    return renderer;
}

#endif
