// The application object: launch, background and foreground.
//
// Until the loading, home and map screens exist, launch does the loading
// screen's work in one go (install the data, create the profile, load the
// sheets and sounds) and opens a level straight away.
#include "screens/AppDelegate.h"

#include <cstdio>
#include <string>
#include <vector>

#include "board/GameScene.h"
#include "bridge/HostData.h"
#include "platform/Engine.h"
#include "platform/MainThreadQueue.h"
#include "profile/OverallSituation.h"
#include "profile/ProfileHelpers.h"

namespace {

constexpr char kHostClass[] = "com/tarnvel/plumtwist/AppActivity";
constexpr char kProfileName[] = "PermanentData.xml";

// The two background tracks, then the effects the loading screen preloads.
const char* const kMusic[] = {"sound/001.mp3", "sound/002.mp3"};
const char* const kEffects[] = {
    "sound/003.mp3", "sound/004.mp3", "sound/005.mp3", "sound/006.mp3", "sound/007.mp3", "sound/008.mp3",
    "sound/009.mp3", "sound/010.mp3", "sound/011.mp3", "sound/012.mp3", "sound/013.mp3", "sound/014.mp3",
    "sound/015.mp3", "sound/016.mp3", "sound/017.mp3", "sound/018.mp3", "sound/019.mp3", "sound/020.mp3"};

bool canOpen(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// Copies a package asset into the data directory. The profile is installed
// only when absent: the player's own is never overwritten.
void installFile(const std::string& source, const std::string& name, bool keepExisting) {
    std::string dest = getPerXMLfilePath(name);
    if (keepExisting && canOpen(dest)) return;
    std::vector<uint8_t> bytes;
    if (!eng::FileUtils::getInstance()->getContents(source, bytes)) return;
    // Written beside the target and renamed, so a crash never leaves half a file.
    std::string temp = dest + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), dest.c_str()) != 0) std::remove(temp.c_str());
}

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
    if (!XMLRources.empty()) return loadAndStart();
    // The host's answer reaches the main thread at the start of the next
    // frame, before this (it was queued first).
    eng::MainThreadQueue::getInstance()->post([this] {
        if (!loadAndStart()) {
            launchFailed_ = true;
            eng::Director::getInstance()->end();
        }
    });
    return true;
}

bool AppDelegate::loadAndStart() {
    eng::Director* director = eng::Director::getInstance();
    if (XMLRources.empty()) {
        eng::log("launch: the host reported no data directory");
        return false;
    }

    for (int level = 1; level <= kLevelCount; ++level) {
        std::string name = "EraseGame" + std::to_string(level) + ".xml";
        installFile("xml/" + name, name, false);
    }
    installFile(kProfileName, kProfileName, true);

    eng::FileUtils::getInstance()->purgeCachedEntries();
    OverallSituation::getInstance();
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fruit.plist");
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("levelFuit.plist");

    eng::SimpleAudioEngine* audio = eng::SimpleAudioEngine::getInstance();
    for (const char* m : kMusic) audio->preloadBackgroundMusic(m);
    for (const char* e : kEffects) audio->preloadEffect(e);
    if (musicOn) {
        audio->setBackgroundMusicVolume(0.5f);
        audio->setEffectsVolume(1.0f);
        audio->playBackgroundMusic(kMusic[0], true);
    }

    int level = startLevel_ > 0 ? startLevel_ : 1;
    eng::Scene* scene = GameScene::createScene(level, false, false, false);
    if (!scene) {
        eng::log("launch: level %d cannot be opened", level);
        scene = eng::Scene::create();
    }
    director->runWithScene(scene);
    return true;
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
