// One run of the desktop game: window, renderer, audio, host, the frame
// loop, and the script player and recorder around it.
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/DataDirLock.h"
#include "app/FrameStats.h"
#include "app/Recorder.h"
#include "app/ScriptPlayer.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/ShaderPrimer.h"

class AppDelegate;
class DesktopHost;

// Exit codes: 0 done, 1 the game could not start or an output (a shot, the
// recording, the statistics, standard output) could not be written, 2 bad
// command line or script, 3 no window or OpenGL ES 2 context (no display, no
// EGL), 4 another copy of the game runs on the same data directory
// (DataDirLock.h).
class DesktopRun : public eng::InputSink, public ScriptTarget {
public:
    static constexpr int kExitDataDirInUse = 4;
    DesktopRun();
    ~DesktopRun() override;
    int run(const CommandLine& cl);

    // The same run in pieces, for a host that owns the frame loop (the
    // browser calls frame once per animation frame and paces it itself).
    int start(const CommandLine& cl, bool selfPaced = true);
    // One frame; false once the game has ended.
    bool frame();
    int finish();

    // InputSink: what the player does.
    void onTouch(eng::EventDispatcher::TouchPhase phase, int id, const eng::Vec2& p) override;
    void onKey(eng::KeyCode code, bool pressed) override;
    void onQuit() override { quit_ = true; }
    void onBackground() override;
    void onForeground() override;
    // The browser cancelled this finger's touch (see SdlEventPump::cancelFinger).
    void cancelFinger(long long fingerId, float x, float y) {
        if (pump_) pump_->cancelFinger(fingerId, x, y);
    }

    // ScriptTarget: what the script does; recorded just the same.
    void scriptTouch(eng::EventDispatcher::TouchPhase phase, int id, const eng::Vec2& p) override {
        onTouch(phase, id, p);
    }
    void scriptKey(eng::KeyCode code, bool pressed) override { onKey(code, pressed); }
    void scriptShot(const std::string& file) override;
    void scriptBackground() override { onBackground(); }
    void scriptForeground() override { onForeground(); }
    void scriptBuy(int pack) override;
    bool scriptCellCentre(int row, int col, eng::Vec2& at, std::string& why) override;

private:
    int prepare(const CommandLine& cl);
    // tick false draws the scene as it is, for a screenshot. Returns the
    // frame's times and counts (swap not included).
    FrameSample drawFrame(float dt, bool tick);
    void shutDown();

    // Declared first, so it is let go last: after the exit's saves.
    DataDirLock dataDirLock_;
    std::unique_ptr<eng::SdlWindow> window_;
    std::unique_ptr<eng::GlRenderer> renderer_;
    // Ends before the window: it joins its worker and lets its own context go.
    std::unique_ptr<eng::ShaderPrimer> primer_;
    std::unique_ptr<eng::SdlEventPump> pump_;
    std::unique_ptr<ScriptPlayer> player_;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<FrameStats> stats_;
    std::unique_ptr<AppDelegate> app_;
    DesktopHost* host_ = nullptr;  // owned by the engine's host slot
    bool quit_ = false;
    bool inBackground_ = false;
    bool shotFailed_ = false;
    std::string scriptPath_;
    bool fixedStep_ = false;
    bool selfPaced_ = true;
    unsigned long long lastTicks_ = 0;
    // Gives idle memory back (platform/ResidentMemory.h) when it is due and
    // the frame, mainMs so far, has time to spare; returns the milliseconds that took.
    double releaseWhenDue(double mainMs);
    const void* settledScene_ = nullptr;
    int releaseIn_ = 0;      // frames until a release; 0: none due
    long releasedAtKb_ = 0;  // resident after the last release
    bool trimDue_ = false;   // the heap's half of a release, left to a later frame
};
