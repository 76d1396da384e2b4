#include "board/LevelAssets.h"

#include <iterator>

#include "board/Cues.h"
#include "platform/Engine.h"

namespace {

// The pictures the level screen loads by file (the rest are sheet frames):
// both backgrounds, the bars, the start banner and its goal lines, the end
// banners, and the dialogs and shops a level opens.
const char* const kPictures[] = {
    "gamescene/bg1.png",          "gamescene/bg2.png",         "gamescene/TopBg.png",
    "gamescene/BottomBg.png",     "gamescene/Gamestart.png",   "gamescene/GameStart_1.png",
    "gamescene/GameStart_2.png",  "gamescene/GameStart_3.png", "gamescene/GameStart_4.png",
    "gamescene/GameStart_5.png",  "gamescene/GameStart_6.png", "gamescene/GameStart_7.png",
    "gamescene/gameSucess.png",   "gamescene/gameover.png",    "gamescene/pauseBg.png",
    "gamescene/Pause_wz1.png",    "gamescene/Pause_wz2.png",   "gamescene/StepOverBg.png",
    "gamescene/Sucess_layer.png", "gamescene/Over_layer.png",  "gamescene/ShopBg.png",
    "gamescene/ShopCoinBg.png",   "gamescene/ShopBloodBg.png", "gamescene/blood_notG.png",
    "gamescene/giftBg0.png",      "gamescene/giftBg1.png",     "gamescene/giftBg2.png"};
// The effects the loading screen leaves to their first use.
const char* const kLateEffects[] = {cues::kZbang, cues::kLbuqi, cues::kKu, cues::kJl};
constexpr char kParticleList[] = "ExplodingRing.plist";
const char* const kParticleLists[] = {kParticleList, kClearBurstList};

}  // namespace

std::vector<std::string> levelPictures() {
    std::vector<std::string> names(std::begin(kPictures), std::end(kPictures));
    for (const char* list : kParticleLists) {
        std::string picture = eng::ParticleSystem::pictureOf(list);
        if (!picture.empty()) names.push_back(std::move(picture));
    }
    return names;
}

std::vector<std::string> levelEffects() {
    std::vector<std::string> effects(std::begin(cues::kPreloadEffects), std::end(cues::kPreloadEffects));
    effects.insert(effects.end(), std::begin(kLateEffects), std::end(kLateEffects));
    return effects;
}

void preloadLevelAssets() {
    eng::TextureCache* textures = eng::TextureCache::getInstance();
    textures->unpinAll();  // the previous level's
    for (const char* p : kPictures) textures->pin(p);
    eng::SimpleAudioEngine* audio = eng::SimpleAudioEngine::getInstance();
    // Preloading is idempotent: those the loading screen loaded cost nothing.
    for (const std::string& e : levelEffects()) audio->preloadEffect(e);
    for (const char* list : kParticleLists) eng::ParticleSystem::preload(list);
}
