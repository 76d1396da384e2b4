#include "screens/LoadingScene.h"

#include <sys/stat.h>
#include <unistd.h>

#include <iterator>
#include <vector>

#include "board/Cues.h"
#include "board/ScreenSupport.h"
#include "platform/HostData.h"
#include "platform/VisibleRect.h"
#include "profile/OverallSituation.h"
#include "profile/ProfileHelpers.h"
#include "screens/HomePage.h"

namespace {

constexpr char kProfileName[] = "PermanentData.xml";
constexpr char kLoadingPicture[] = "gamescene/loading.png";
constexpr int kLoadingTag = 10;
// Each sheet is NAME.plist over the picture NAME.png.
constexpr const char* kSheets[] = {"fruit", "levelFuit"};

}  // namespace

eng::Scene* LoadingScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (LoadingScene* layer = create()) scene->addChild(layer);
    return scene;
}

LoadingScene* LoadingScene::create() {
    return eng::createAndInit(new LoadingScene());
}

bool LoadingScene::init() {
    if (!eng::Layer::init()) return false;
    const eng::Rect v = VisibleRect::getVisibleRect();
    if (eng::Sprite* picture = screens::screenPicture(kLoadingPicture)) {
        picture->setPosition(v.getMidX(), v.getMidY());
        addChild(picture, 3, kLoadingTag);
    }
    scheduleOnce(&LoadingScene::loadImages, 1.0f);
    return true;
}

LoadingScene::~LoadingScene() {
    eng::TextureCache::getInstance()->removeUnusedTextures();
}

void LoadingScene::loadImages(float) {
    if (XMLRources.empty()) {
        // The host reports the data directory on its own time; look again.
        if (!waitingLogged_) eng::log("loading: waiting for the host to report the data directory");
        waitingLogged_ = true;
        scheduleOnce(&LoadingScene::loadImages, 1.0f);
        return;
    }
    steps_ = loadSteps();
    nextStep_ = 0;
    loadStep(0);
    schedule(&LoadingScene::loadStep);
}

void LoadingScene::loadStep(float) {
    // One step a frame: all at once they held one frame for tens of milliseconds.
    if (nextStep_ < steps_.size()) {
        steps_[nextStep_++]();
        return;
    }
    unschedule(&LoadingScene::loadStep);
    eng::Director::getInstance()->replaceScene(HomePage::createScene());
}

std::vector<std::function<void()>> LoadingScene::loadSteps() {
    std::vector<std::function<void()>> steps;
    constexpr int kLevelsAStep = 50;
    for (int first = 1; first <= kLevelCount; first += kLevelsAStep) {
        steps.push_back([first] {
            for (int level = first; level < first + kLevelsAStep && level <= kLevelCount; ++level)
                saveFileas("EraseGame" + itostring(level) + ".xml");
        });
    }
    steps.push_back([] {
        saveFileas(kProfileName);
        eng::FileUtils::getInstance()->purgeCachedEntries();
        OverallSituation::getInstance();
    });
    for (const char* sheet : kSheets) {
        steps.push_back([sheet] {
            eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(sheet) + ".plist");
        });
    }
    for (const char* music : {cues::kMusicHome, cues::kMusicLevel})
        steps.push_back([music] { eng::SimpleAudioEngine::getInstance()->preloadBackgroundMusic(music); });
    constexpr std::size_t kEffectsAStep = 6;
    constexpr std::size_t effects = std::size(cues::kPreloadEffects);
    for (std::size_t first = 0; first < effects; first += kEffectsAStep) {
        steps.push_back([first] {
            for (std::size_t e = first; e < first + kEffectsAStep && e < effects; ++e)
                eng::SimpleAudioEngine::getInstance()->preloadEffect(cues::kPreloadEffects[e]);
        });
    }
    steps.push_back([] {
        if (!screens::musicOn()) return;
        eng::SimpleAudioEngine* audio = eng::SimpleAudioEngine::getInstance();
        audio->setBackgroundMusicVolume(0.5f);
        audio->setEffectsVolume(1.0f);
        audio->playBackgroundMusic(cues::kMusicHome, true);
    });
    return steps;
}

bool LoadingScene::installAndLoad() {
    if (XMLRources.empty()) return false;
    for (const std::function<void()>& step : loadSteps()) step();
    return true;
}

std::vector<std::string> LoadingScene::startPictures(bool loadingScreen) {
    std::vector<std::string> names;
    if (loadingScreen) names.push_back(kLoadingPicture);
    for (const char* sheet : kSheets) names.push_back(std::string(sheet) + ".png");
    // The home screen follows the loading screen: its pictures decode while
    // the loading screen shows, after the sheets.
    if (loadingScreen)
        for (std::string& p : HomePage::pictures()) names.push_back(std::move(p));
    return names;
}

std::vector<std::string> LoadingScene::startEffects() {
    return {std::begin(cues::kPreloadEffects), std::end(cues::kPreloadEffects)};
}

bool LoadingScene::isFileExist(const std::string& name) {
    // Looked at, never opened: opening a FIFO would wait for a writer.
    const std::string path = getPerXMLfilePath(name);
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

void LoadingScene::saveFileas(const std::string& name) {
    const bool profile = name == kProfileName;
    const std::string dest = getPerXMLfilePath(name);
    struct stat st;
    // Whatever stands at the profile's name, the profile's loader reads it or
    // keeps it aside; installing over it would lose it.
    if (profile && ::lstat(dest.c_str(), &st) == 0) return;
    const std::string source = profile ? name : "xml/" + name;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::vector<uint8_t> bytes;
    // Levels the package does not ship yet have no source: nothing to install.
    if (!files->getContents(source, bytes)) return;
    // A returning player has them already: reading is cheaper than writing.
    std::vector<uint8_t> installed;
    if (eng::FileUtils::readRegularFile(dest, installed, eng::FileUtils::kMaxDataFileBytes) ==
            eng::FileRead::ok &&
        installed == bytes)
        return;
    if (!files->writeStringToFile(std::string(bytes.begin(), bytes.end()), dest))
        eng::log("loading: cannot install %s", dest.c_str());
}
