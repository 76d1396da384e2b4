#include "screens/SceneFlow.h"

#include "board/GameScene.h"
#include "platform/Engine.h"
#include "profile/OverallSituation.h"
#include "profile/ProfileHelpers.h"

namespace {

constexpr const char* kMapMusic = "sound/001.mp3";

int levelShowing() {
    eng::Scene* s = eng::Director::getInstance()->getRunningScene();
    auto* level = s ? dynamic_cast<GameScene*>(s->getChildByTag(1)) : nullptr;
    return level ? level->levelNumber : 1;
}

}  // namespace

void goToMap() {
    OverallSituation* p = OverallSituation::getInstance();
    int level = levelShowing();
    if (p->getGoNext() && p->getNextLevel() >= 1 && p->getNextLevel() <= kLevelCount)
        level = p->getNextLevel();
    if (!openLevel(level)) eng::Director::getInstance()->replaceScene(eng::Scene::create());
}

void playMapMusic() {
    if (!OverallSituation::getInstance()->getmusicOn()) return;
    eng::SimpleAudioEngine* audio = eng::SimpleAudioEngine::getInstance();
    audio->setBackgroundMusicVolume(0.5f);
    audio->playBackgroundMusic(kMapMusic, true);
}

bool openLevel(int level) {
    eng::Scene* scene = GameScene::createScene(level, false, false, false);
    if (!scene) {
        eng::log("cannot open level %d", level);
        return false;
    }
    eng::Director::getInstance()->replaceScene(scene);
    return true;
}
