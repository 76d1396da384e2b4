// The application object: created first, carries the music and sound
// switches, and receives the launch, background and foreground callbacks.
#pragma once

#include "platform/Application.h"
#include "profile/SoundSwitches.h"

class AppDelegate : public eng::Application, public SoundSwitches {
public:
    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Desktop runs: the level to open straight after launch, through the
    // entry dialog's start (0: the loading screen).
    void setStartLevel(int level) { startLevel_ = level; }
    int getStartLevel() const { return startLevel_; }

    // The launch found no data directory once the host had answered.
    bool getLaunchFailed() const { return launchFailed_; }

private:
    bool startLevelNow();

    int startLevel_ = 0;
    bool launchFailed_ = false;
};
