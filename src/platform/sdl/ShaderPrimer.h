// Has the GL driver build the renderer's shader variants on a worker thread
// while the main thread goes on drawing frames.
//
// With an empty shader cache Mesa's software driver compiles each variant
// (a combination of blend, stencil and sampler state) inside the draw that
// first needs it, 5-15 ms each; one inside a frame breaks its budget. The
// worker draws the renderer's warm-up (GlWarmUp.cpp) on a context of its own,
// not shared with the main one, in a hidden window with the same attributes
// (so the same framebuffer formats, which the variants depend on). Its
// compiles go into the driver's disk cache, and the main context's warm-up,
// held until the worker is done, then loads each from there in a fraction of
// a millisecond. No GL object is shared, so no object is used by two threads.
//
// Hazard: end the primer (its destructor joins the worker and destroys its
// context) before the main window and SDL's video go.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

struct SDL_Window;

namespace eng {

class SdlWindow;

class ShaderPrimer {
public:
    // Starts the worker; the main context stays current on this thread.
    // nullptr (with one log line) when no second context can be had, and
    // always on the web, which has no threads.
    static std::unique_ptr<ShaderPrimer> start(const SdlWindow& main);
    ~ShaderPrimer();
    ShaderPrimer(const ShaderPrimer&) = delete;
    ShaderPrimer& operator=(const ShaderPrimer&) = delete;

    // Polled by the main thread each frame; never waits.
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // After isDone: whether the worker drew every warm-up combination.
    bool isPrimed() const { return primed_; }

private:
    ShaderPrimer() = default;
    void work();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::thread thread_;
    std::atomic<bool> done_{false};
    bool primed_ = false;  // written by the worker before done_
};

}  // namespace eng
