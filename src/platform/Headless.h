// The headless backend: the real director and scene graph at a fixed 1/60 s
// step, no window. Tests, the simulator and the bot drive it with synthesized
// touches (design points, origin bottom-left) and key presses.
#pragma once

#include <string>

#include "platform/Geometry.h"

namespace eng {

class Headless {
public:
    struct Options {
        float frameWidth = 480, frameHeight = 720;
        float designWidth = 480, designHeight = 480;
        double clockStart = 1;     // fixed clock start, seconds
        long seed = -1;            // -1: seed from the clock start
        std::string packageRoot;   // "" keeps FileUtils' current root
        std::string writablePath;  // "" keeps the current one
    };
    // Resets the director, caches, clock, generator and audio to a fresh state.
    static void setUp(const Options& o);
    static void tearDown();  // ends the director and frees the caches

    static constexpr float kStep = 1.0f / 60.0f;
    static void step(int frames = 1);
    static void stepSeconds(float seconds);
    // Steps until pred() holds or maxFrames pass; returns whether it held.
    template <class P>
    static bool stepUntil(P pred, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            step();
        }
        return pred();
    }

    static void touchBegan(const Vec2& p, int id = 0);
    static void touchMoved(const Vec2& p, int id = 0);
    static void touchEnded(const Vec2& p, int id = 0);
    static void tap(const Vec2& p, int id = 0);  // began + ended in one frame
    // Began at a, a few moves over `frames` frames, ended at b.
    static void drag(const Vec2& a, const Vec2& b, int frames = 6, int id = 0);
    static void keyBack();  // press and release of the back key
};

}  // namespace eng
