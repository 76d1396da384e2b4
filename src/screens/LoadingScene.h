// LoadingScene: the first screen. After a second it installs the level files
// and (only when absent) the profile into the data directory, creates the
// profile, loads the sprite sheets and sounds, starts the home music and
// hands over to the home screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"

class LoadingScene : public eng::Layer {
public:
    static eng::Scene* createScene();
    static LoadingScene* create();
    bool init() override;
    ~LoadingScene() override;

    // After its second: starts the loading steps, one a frame, then the
    // home screen.
    void loadImages(float dt);
    void loadStep(float dt);

    // Copies one file of the package into the data directory. The profile
    // is never overwritten; every other file always is.
    static void saveFileas(const std::string& name);
    // Whether the data directory holds a regular file of that name.
    static bool isFileExist(const std::string& name);
    // Steps 2-6 of loading, without the screen: installation, profile,
    // sheets, sounds and the home music. False while the host has not
    // reported the data directory.
    static bool installAndLoad();
    // The same work in pieces of a few milliseconds each, in order.
    static std::vector<std::function<void()>> loadSteps();
    // The pictures the first screens need, in the order they are needed:
    // the loading picture (unless the start skips the loading screen), then
    // the sprite sheets, then the home screen's when the loading screen
    // shows. A desktop start decodes them ahead while the window opens.
    static std::vector<std::string> startPictures(bool loadingScreen);
    // The sound effects it preloads.
    static std::vector<std::string> startEffects();

protected:
    LoadingScene() = default;

private:
    bool waitingLogged_ = false;
    std::vector<std::function<void()>> steps_;
    std::size_t nextStep_ = 0;
};
