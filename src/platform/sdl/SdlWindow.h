// The SDL2 window with its OpenGL ES 2 context (EGL under the offscreen
// video driver), and the translation of SDL events into the engine's input.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/sdl/Letterbox.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

class SdlWindow {
public:
    struct Options {
        std::string title = "Plum Twist";
        int width = 480, height = 720;
        bool offscreen = false;  // SDL's offscreen driver: no display needed
        bool resizable = true;
        bool vsync = true;
    };
    // nullptr with one log line when SDL, the window or the context fails.
    static std::unique_ptr<SdlWindow> open(const Options& o);
    ~SdlWindow();

    SDL_Window* getHandle() const { return window_; }
    Size getWindowSize() const;    // window points (mouse coordinates)
    Size getDrawableSize() const;  // framebuffer pixels
    // True when the swap waits for the display; otherwise the loop paces itself.
    bool hasVsync() const { return vsync_; }
    // Offscreen, the swap waits for the frame to finish: nothing else paces
    // a software rasteriser, and unfinished frames would queue without bound.
    void swap();

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool offscreen_ = false;
};

// What the event pump hands on. Touch locations are design points.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void onTouch(EventDispatcher::TouchPhase phase, int id, const Vec2& designPoint) = 0;
    virtual void onKey(KeyCode code, bool pressed) = 0;
    virtual void onQuit() = 0;
    virtual void onBackground() = 0;
    virtual void onForeground() = 0;
};

// Turns SDL events into touches (mouse as touch 0, a finger as touch 1; one
// at a time), back-key presses (Escape, Backspace, the Android back key),
// quit and background/foreground (minimised, hidden or focus lost, and back).
class SdlEventPump {
public:
    explicit SdlEventPump(const Size& design) : design_(design) {}
    // Drains SDL's queue. With playerInput false (scripted runs) mouse, touch,
    // keys and focus changes are dropped so the script alone drives the game
    // (it has its own background and foreground); closing still quits.
    void pump(const SdlWindow& window, InputSink& sink, bool playerInput);
    void handle(const SDL_Event& e, const Size& windowSize, InputSink& sink, bool playerInput);
    // The finger's touch was cancelled (a browser's touchcancel, which the
    // page keeps from SDL: SDL would take it for a lift). Queues the end of
    // the touch as a cancel, behind the events SDL already holds; x and y are
    // its place as fractions of the window.
    void cancelFinger(long long fingerId, float x, float y);

private:
    Size design_;
    bool mouseDown_ = false;
    bool background_ = false;
    bool fingerDown_ = false;
    long long touchId_ = 0, fingerId_ = 0;  // SDL's ids of the finger down
    std::vector<long long> cancelled_;      // fingers whose queued lift is a cancel
};

}  // namespace eng
