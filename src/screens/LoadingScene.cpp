#include "screens/LoadingScene.h"

#include <cstdio>
#include <iterator>
#include <vector>

#include "board/Cues.h"
#include "bridge/HostData.h"
#include "profile/OverallSituation.h"
#include "profile/ProfileHelpers.h"
#include "screens/HomePage.h"
#include "screens/ScreenSupport.h"
#include "screens/VisibleRect.h"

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
    if (!installAndLoad()) {
        // The host reports the data directory on its own time; look again.
        if (!waitingLogged_) eng::log("loading: waiting for the host to report the data directory");
        waitingLogged_ = true;
        scheduleOnce(&LoadingScene::loadImages, 1.0f);
        return;
    }
    eng::Director::getInstance()->replaceScene(HomePage::createScene());
}

bool LoadingScene::installAndLoad() {
    if (XMLRources.empty()) return false;
    for (int level = 1; level <= kLevelCount; ++level) saveFileas("EraseGame" + itostring(level) + ".xml");
    saveFileas(kProfileName);

    eng::FileUtils::getInstance()->purgeCachedEntries();
    OverallSituation::getInstance();
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : kSheets) frames->addSpriteFramesWithFile(std::string(sheet) + ".plist");

    eng::SimpleAudioEngine* audio = eng::SimpleAudioEngine::getInstance();
    audio->preloadBackgroundMusic(cues::kMusicHome);
    audio->preloadBackgroundMusic(cues::kMusicLevel);
    for (const char* e : cues::kPreloadEffects) audio->preloadEffect(e);
    if (screens::musicOn()) {
        audio->setBackgroundMusicVolume(0.5f);
        audio->setEffectsVolume(1.0f);
        audio->playBackgroundMusic(cues::kMusicHome, true);
    }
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
    std::FILE* f = std::fopen(getPerXMLfilePath(name).c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

void LoadingScene::saveFileas(const std::string& name) {
    const bool profile = name == kProfileName;
    if (profile && isFileExist(name)) return;
    const std::string source = profile ? name : "xml/" + name;
    std::vector<uint8_t> bytes;
    // Levels the package does not ship yet have no source: nothing to install.
    if (!eng::FileUtils::getInstance()->getContents(source, bytes)) return;
    const std::string dest = getPerXMLfilePath(name);
    // A returning player has them already: reading is cheaper than writing.
    std::vector<uint8_t> installed;
    if (eng::FileUtils::getInstance()->getContents(dest, installed) && installed == bytes) return;
    // Written beside the target and renamed, so a crash never leaves half a file.
    const std::string temp = dest + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        eng::log("loading: cannot write %s", temp.c_str());
        return;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), dest.c_str()) != 0) {
        eng::log("loading: cannot install %s", dest.c_str());
        std::remove(temp.c_str());
    }
}
