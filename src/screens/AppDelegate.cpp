// The application object: launch, background and foreground.
#include "screens/AppDelegate.h"

#include "platform/Engine.h"
#include "platform/HostData.h"
#include "platform/MainThreadQueue.h"
#include "profile/OverallSituation.h"
#include "screens/CenterGame.h"
#include "screens/LoadingScene.h"

namespace {
constexpr char kHostClass[] = "com/tarnvel/plumtwist/AppActivity";
}  // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    director->setDesignResolutionSize(480, 480, eng::ResolutionPolicy::FIXED_WIDTH);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    if (eng::HostBridge* host = eng::getHostBridge())
        host->callStaticVoidMethod(kHostClass, "CreateFile", "()V", "");
    if (startLevel_ == 0) {
        // The loading screen waits for the host's answer by itself.
        director->runWithScene(LoadingScene::createScene());
        return true;
    }
    if (!XMLRources.empty()) return startLevelNow();
    // The host's answer reaches the main thread at the start of the next
    // frame, before this (it was queued first).
    eng::MainThreadQueue::getInstance()->post([this] {
        if (!startLevelNow()) {
            launchFailed_ = true;
            eng::Director::getInstance()->end();
        }
    });
    return true;
}

bool AppDelegate::startLevelNow() {
    // A desktop run asked for one level: load at once and open it the way the
    // entry dialog's Play does, with no props.
    if (!LoadingScene::installAndLoad()) {
        eng::log("launch: the host reported no data directory");
        return false;
    }
    return CenterGame::startLevel(startLevel_, false, false, false);
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    eng::SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
    eng::SimpleAudioEngine::getInstance()->pauseAllEffects();
    OverallSituation::getInstance()->setGoBack(true);
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    eng::SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
    eng::SimpleAudioEngine::getInstance()->resumeAllEffects();
    // Ask the host for the time again: the lives clock may have drifted while away.
    OverallSituation::getInstance()->reGetTime();
}
