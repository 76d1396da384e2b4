#include "platform/sdl/SdlWindow.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/Log.h"

namespace eng {

std::unique_ptr<SdlWindow> SdlWindow::open(const Options& o) {
    // Must be set before SDL_Init picks a driver. Offscreen rendering goes
    // through EGL on Mesa's software rasteriser.
    if (o.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Games expect the mouse and touches to stay apart.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("window: cannot start SDL video: %s", SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to its offscreen driver on its own:
    // a window asked for to be seen would then open where nobody sees it.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!o.offscreen && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        log("window: no display to open a window on (SDL found only its %s driver)", driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    std::unique_ptr<SdlWindow> w(new SdlWindow());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                  o.height, flags);
    if (!w->window_) {
        log("window: cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        log("window: no OpenGL ES 2 context: %s", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
    w->offscreen_ = o.offscreen;
    w->vsync_ = o.vsync && !o.offscreen && SDL_GL_SetSwapInterval(1) == 0;
    if (!w->vsync_) SDL_GL_SetSwapInterval(0);
    return w;
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Size SdlWindow::getWindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Size(float(w), float(h));
}

Size SdlWindow::getDrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return Size(float(w), float(h));
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(window_);
    if (offscreen_) glFinish();
}

void SdlEventPump::pump(const SdlWindow& window, InputSink& sink, bool playerInput) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, window.getWindowSize(), sink, playerInput);
}

void SdlEventPump::cancelFinger(long long fingerId, float x, float y) {
    // Its touch-down may still wait in SDL's queue: the lift queued here
    // comes after it, and is taken for a cancel when it arrives.
    cancelled_.push_back(fingerId);
    SDL_Event e{};
    e.type = SDL_FINGERUP;
    e.tfinger.touchId = SDL_GetNumTouchDevices() > 0 ? SDL_GetTouchDevice(0) : 0;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

void SdlEventPump::handle(const SDL_Event& e, const Size& windowSize, InputSink& sink, bool playerInput) {
    using Phase = EventDispatcher::TouchPhase;
    Letterbox box(design_, windowSize);
    switch (e.type) {
        case SDL_QUIT:
            sink.onQuit();
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    sink.onQuit();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:  // a browser tab or page hidden
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (playerInput && !background_) {
                        background_ = true;
                        sink.onBackground();
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (playerInput && background_) {
                        background_ = false;
                        sink.onForeground();
                    }
                    break;
                default:
                    break;
            }
            return;
        default:
            break;
    }
    if (!playerInput) return;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return;
            bool inside = false;
            Vec2 p = box.toDesign(Vec2(float(e.button.x), float(e.button.y)), &inside);
            if (!inside) return;  // a press on the bars starts nothing
            mouseDown_ = true;
            sink.onTouch(Phase::BEGAN, 0, p);
            return;
        }
        case SDL_MOUSEMOTION:
            if (!mouseDown_ || e.motion.which == SDL_TOUCH_MOUSEID) return;
            sink.onTouch(Phase::MOVED, 0, box.toDesign(Vec2(float(e.motion.x), float(e.motion.y))));
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return;
            mouseDown_ = false;
            sink.onTouch(Phase::ENDED, 0, box.toDesign(Vec2(float(e.button.x), float(e.button.y))));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates are fractions of the window.
            Vec2 wp(e.tfinger.x * windowSize.width, e.tfinger.y * windowSize.height);
            bool inside = false;
            Vec2 p = box.toDesign(wp, &inside);
            bool cancelled = false;
            if (e.type == SDL_FINGERUP) {
                auto it = std::find(cancelled_.begin(), cancelled_.end(), e.tfinger.fingerId);
                cancelled = it != cancelled_.end();
                if (cancelled) cancelled_.erase(it);
            }
            // A cancel's lift is queued by cancelFinger, which cannot know
            // SDL's touch device: the finger's id alone names it.
            const bool mine = fingerDown_ && e.tfinger.fingerId == fingerId_ &&
                              (cancelled || e.tfinger.touchId == touchId_);
            if (e.type == SDL_FINGERDOWN) {
                // One touch at a time, as the game is played with one finger:
                // a second finger (or a finger while the mouse is down) is
                // ignored to its end.
                if (!inside || fingerDown_ || mouseDown_) return;
                fingerDown_ = true;
                touchId_ = e.tfinger.touchId;
                fingerId_ = e.tfinger.fingerId;
                sink.onTouch(Phase::BEGAN, 1, p);
            } else if (mine) {
                // A drag off the picture, or a touch the browser or system
                // took back, is cancelled, not released: nothing under its
                // last point takes it as a tap.
                const bool cancel = !inside || cancelled;
                if (e.type == SDL_FINGERUP || cancel) fingerDown_ = false;
                sink.onTouch(cancel                   ? Phase::CANCELLED
                             : e.type == SDL_FINGERUP ? Phase::ENDED
                                                      : Phase::MOVED,
                             1, p);
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Keycode k = e.key.keysym.sym;
            if (k != SDLK_ESCAPE && k != SDLK_BACKSPACE && k != SDLK_AC_BACK) return;
            if (e.type == SDL_KEYDOWN && e.key.repeat) return;
            sink.onKey(KeyCode::KEY_BACK, e.type == SDL_KEYDOWN);
            return;
        }
        default:
            return;
    }
}

}  // namespace eng
