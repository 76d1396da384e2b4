#include "platform/sdl/ShaderPrimer.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include "platform/Log.h"
#include "platform/ResidentMemory.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace eng {

std::unique_ptr<ShaderPrimer> ShaderPrimer::start(const SdlWindow& main) {
#ifdef __EMSCRIPTEN__
    (void)main;
    return nullptr;
#else
    SDL_GLContext mainContext = SDL_GL_GetCurrentContext();
    if (!mainContext) return nullptr;
    std::unique_ptr<ShaderPrimer> p(new ShaderPrimer());
    // The attributes SdlWindow::open set are still SDL's: the same formats.
    p->window_ = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (p->window_) {
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
        p->context_ = SDL_GL_CreateContext(p->window_);  // and makes it current here
        SDL_GL_MakeCurrent(main.getHandle(), mainContext);
    }
    if (!p->context_) {
        log("renderer: no second GL context to build shaders on (%s); they are built between frames",
            SDL_GetError());
        return nullptr;  // the destructor lets the hidden window go
    }
    // Let go here and taken by the worker: a context is current on one thread at a time.
    p->thread_ = std::thread([raw = p.get()] { raw->work(); });
    return p;
#endif
}

void ShaderPrimer::work() {
    // At the main thread's priority: lowered (nice 19, or 10), it starved on
    // cores shared with other work and finished after level 1 had begun,
    // which then compiled its own variants (20-50 ms frames).
    if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0) {
        if (std::unique_ptr<GlRenderer> r{GlRenderer::createPrimer()}) {
            r->beginFrame(PixelRect{0, 0, 16, 16}, Size(16, 16));
            // Each compile pages in more of the driver's compiler while the
            // loading screen's frames, too busy to release it, load pictures:
            // given back here, after any compile that grew the process, the
            // cold start's peak stays a compile's worth over the rest.
            constexpr long kGrowthKb = 4 * 1024;
            long releasedAtKb = residentKb();
            r->warmUpAll([&releasedAtKb] {
                if (residentKb() < releasedAtKb + kGrowthKb) return;
                releaseCompilerCode();
                releasedAtKb = residentKb();
            });
            r->endFrame();
            glFinish();
            primed_ = !r->isWarmingUp() && r->getLastFrameStats().warmUpDraws > 0;
        }
        SDL_GL_MakeCurrent(window_, nullptr);
    }
    // Here, not on the main thread: a context's end frees its compiled variants, which takes time.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    releaseCompilerCode();  // the main thread's frames may be too busy to, for a while
    SDL_TLSCleanup();       // SDL keeps the current context per thread, and frees it only for its own threads
    done_.store(true, std::memory_order_release);
}

ShaderPrimer::~ShaderPrimer() {
    if (thread_.joinable()) thread_.join();  // the worker ended its context
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
}

}  // namespace eng
