// Letterboxing and the SDL event translation: window points to design
// points, mouse and fingers to touches, keys to the back key, window events
// to background, foreground and quit.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlWindow.h"

using eng::Letterbox;
using eng::Size;
using eng::Vec2;
using Phase = eng::EventDispatcher::TouchPhase;

// Each row feeds one window size to a 480x720 design area and checks the viewport first, then one
// window point mapped back. Both corners of the unscaled window are covered, so a swapped or
// unflipped axis shows up even without bars.
TEST(Letterbox, KeepsTheAspectAndMapsBackToDesignPoints) {
    struct Case {
        Size window;
        eng::PixelRect viewport;
        // Window points count y down from the top, design points count it up from the bottom. In
        // the 960x1440 row the scale is 2, so (480, 360) becomes x 480 / 2 = 240 and y 720 - 360 /
        // 2 = 540.
        Vec2 windowPoint, designPoint;
        // A point on a bar is still mapped, not clamped: window x 100 with a 240 wide bar gives
        // design x -140, and only this flag tells it from a point in the picture.
        bool inside;
    };
    const Size design(480, 720);
    const Case cases[] = {
        {{480, 720}, {0, 0, 480, 720}, {0, 0}, {0, 720}, true},
        {{480, 720}, {0, 0, 480, 720}, {480, 720}, {480, 0}, true},
        // Wider: bars left and right.
        {{960, 720}, {240, 0, 480, 720}, {240, 360}, {0, 360}, true},
        {{960, 720}, {240, 0, 480, 720}, {100, 360}, {-140, 360}, false},
        // Taller: bars top and bottom.
        {{480, 1440}, {0, 360, 480, 720}, {240, 720}, {240, 360}, true},
        {{480, 1440}, {0, 360, 480, 720}, {240, 100}, {240, 980}, false},
        // Bigger, same aspect: scaled, no bars.
        {{960, 1440}, {0, 0, 960, 1440}, {480, 360}, {240, 540}, true},
    };
    for (const Case& c : cases) {
        // Most sizes stand in two rows, so the trace narrows a failure to a pair; the compared
        // values tell which of the two.
        SCOPED_TRACE(testing::Message() << c.window.width << "x" << c.window.height);
        Letterbox box(design, c.window);
        eng::PixelRect v = box.toViewport();
        EXPECT_EQ(v.x, c.viewport.x);
        EXPECT_EQ(v.y, c.viewport.y);
        EXPECT_EQ(v.w, c.viewport.w);
        EXPECT_EQ(v.h, c.viewport.h);
        // Starts as the opposite of the expected value, so the check fails if toDesign leaves the
        // flag unwritten.
        bool inside = !c.inside;
        Vec2 p = box.toDesign(c.windowPoint, &inside);
        EXPECT_FLOAT_EQ(p.x, c.designPoint.x);
        EXPECT_FLOAT_EQ(p.y, c.designPoint.y);
        EXPECT_EQ(inside, c.inside);
    }
}

namespace {

// Turns each callback into one string in call order, so a single vector comparison catches
// missing, extra and reordered events alike.
struct Sink : eng::InputSink {
    std::vector<std::string> seen;
    void onTouch(Phase phase, int id, const Vec2& p) override {
        const char* n = phase == Phase::BEGAN   ? "began"
                        : phase == Phase::MOVED ? "moved"
                        : phase == Phase::ENDED ? "ended"
                                                : "cancelled";
        // The int casts cut toward zero, so test points should map to whole design points; 99.9
        // would be recorded as 99.
        seen.push_back(std::string(n) + " " + std::to_string(id) + " " + std::to_string(int(p.x)) + " " +
                       std::to_string(int(p.y)));
    }
    void onKey(eng::KeyCode code, bool pressed) override {
        seen.push_back(std::string("key ") + std::to_string(int(code)) + (pressed ? " down" : " up"));
    }
    void onQuit() override { seen.push_back("quit"); }
    void onBackground() override { seen.push_back("background"); }
    void onForeground() override { seen.push_back("foreground"); }
};

// SDL_Event is a union, so the position must go into the member that matches the type. Motion
// events leave the button mask at zero, so a drag is recognised only if the pump remembers the
// earlier press.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}
// Finger positions are fractions of the window, not pixels: 0.5, 0.75 in a 960x720 window is pixel
// (480, 540), which is design point (240, 180).
SDL_Event finger(Uint32 type, long long id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event key(Uint32 type, SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
SDL_Event window(Uint8 ev) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = ev;
    return e;
}

}  // namespace

TEST(EventPump, MouseFingersKeysAndWindowEvents) {
    // One pump handles the whole list and carries the held touch and the background state from
    // event to event, so inserting or moving an event can change what later ones produce.
    eng::SdlEventPump pump(Size(480, 720));
    Sink sink;
    const Size win(960, 720);  // letterboxed: the design area starts at x 240
    const SDL_Event events[] = {
        mouse(SDL_MOUSEMOTION, 300, 300),      // no button: nothing
        mouse(SDL_MOUSEBUTTONDOWN, 100, 300),  // on the bar: nothing starts
        mouse(SDL_MOUSEBUTTONUP, 100, 300),    //   and nothing ends
        mouse(SDL_MOUSEBUTTONDOWN, 340, 120),
        mouse(SDL_MOUSEMOTION, 392, 120),
        mouse(SDL_MOUSEBUTTONUP, 392, 120),
        finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f),
        finger(SDL_FINGERDOWN, 78, 0.5f, 0.25f),   // a second finger: ignored
        finger(SDL_FINGERMOTION, 78, 0.5f, 0.3f),  //   to its end
        finger(SDL_FINGERUP, 77, 0.5f, 0.5f),
        finger(SDL_FINGERUP, 78, 0.5f, 0.3f),
        finger(SDL_FINGERDOWN, 79, 0.5f, 0.75f),
        finger(SDL_FINGERMOTION, 79, 0.1f, 0.75f),  // onto the bar: cancelled
        finger(SDL_FINGERMOTION, 79, 0.5f, 0.75f),  //   and over
        finger(SDL_FINGERUP, 79, 0.5f, 0.75f),
        key(SDL_KEYDOWN, SDLK_ESCAPE),
        key(SDL_KEYDOWN, SDLK_ESCAPE, true),  // auto-repeat is not another press
        key(SDL_KEYUP, SDLK_ESCAPE),
        key(SDL_KEYDOWN, SDLK_BACKSPACE),
        key(SDL_KEYDOWN, SDLK_a),
        window(SDL_WINDOWEVENT_FOCUS_LOST),
        window(SDL_WINDOWEVENT_MINIMIZED),  // already in the background
        window(SDL_WINDOWEVENT_RESTORED),
        window(SDL_WINDOWEVENT_FOCUS_GAINED),
        window(SDL_WINDOWEVENT_HIDDEN),  // a browser's page hidden and shown
        window(SDL_WINDOWEVENT_SHOWN),
        window(SDL_WINDOWEVENT_CLOSE),
    };
    for (const SDL_Event& e : events) pump.handle(e, win, sink, true);
    // The mouse reports as touch 0 and a finger as touch 1, whatever SDL's finger id. The press at
    // (340, 120) gives 340 - 240 = 100 and 720 - 120 = 600. Escape and Backspace both arrive as
    // key 8, while the A key adds nothing.
    const std::vector<std::string> want = {
        "began 0 100 600", "moved 0 152 600",      "ended 0 152 600", "began 1 240 360", "ended 1 240 360",
        "began 1 240 180", "cancelled 1 -144 180", "key 8 down",      "key 8 up",        "key 8 down",
        "background",      "foreground",           "background",      "foreground",      "quit",
    };
    EXPECT_EQ(sink.seen, want);
}

TEST(EventPump, ScriptedRunsIgnoreEverythingButClosing) {
    eng::SdlEventPump pump(Size(480, 720));
    Sink sink;
    const Size win(480, 720);
    // With no bars in this window, (10, 10) lies inside the design area, so the false argument
    // alone keeps this press from starting a touch.
    pump.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10), win, sink, false);
    pump.handle(key(SDL_KEYDOWN, SDLK_ESCAPE), win, sink, false);
    pump.handle(window(SDL_WINDOWEVENT_MINIMIZED), win, sink, false);
    // Closing arrives here as SDL_QUIT rather than as a window close event, and must reach onQuit
    // even with input turned off.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pump.handle(quit, win, sink, false);
    EXPECT_EQ(sink.seen, (std::vector<std::string>{"quit"}));
}

TEST(EventPump, ACancelledTouchEndsAsACancel) {
    eng::SdlEventPump pump(Size(480, 720));
    Sink sink;
    const Size win(480, 720);
    // Cancelled before the pump has seen it go down (both still queued).
    pump.cancelFinger(5, 0.5f, 0.5f);
    // No sink had been handed over when finger 5 was cancelled, so the pump has to keep that
    // cancel until its queued events come through; the touch still begins first.
    pump.handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), win, sink, true);
    pump.handle(finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f), win, sink, true);  // ignored
    pump.cancelFinger(6, 0.5f, 0.5f);                                     // nothing to cancel
    // Lifting the ignored finger must not end the touch that finger 5 still holds.
    pump.handle(finger(SDL_FINGERUP, 6, 0.5f, 0.5f), win, sink, true);
    pump.handle(finger(SDL_FINGERUP, 5, 0.5f, 0.5f), win, sink, true);
    // Finger 7 goes down at the same point as the two before it, so a cancel left over from either
    // and matched by position would spoil its normal end.
    pump.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), win, sink, true);
    pump.handle(finger(SDL_FINGERUP, 7, 0.5f, 0.5f), win, sink, true);
    EXPECT_EQ(sink.seen, (std::vector<std::string>{"began 1 240 360", "cancelled 1 240 360",
                                                   "began 1 240 360", "ended 1 240 360"}));
}
