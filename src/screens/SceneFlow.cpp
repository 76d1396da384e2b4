/*
 * Builds the map or level scene and hands it to the director to replace the running one; the map's
 * pictures and music can also be started on their own, ahead of the change or without one.
 */
#include "screens/SceneFlow.h"

#include "board/Cues.h"
#include "board/GameScene.h"
#include "platform/Engine.h"
#include "profile/OverallSituation.h"
#include "screens/HomeSelect.h"

namespace {}  // namespace

void goToMap() {
    eng::Director::getInstance()->replaceScene(HomeSelect::createScene());
}

void decodeMapAhead() {
    eng::TextureCache::getInstance()->prefetch(HomeSelect::pictures());
}

void playMapMusic() {
    if (!OverallSituation::getInstance()->getmusicOn()) return;
    eng::SimpleAudioEngine* audio = eng::SimpleAudioEngine::getInstance();
    audio->setBackgroundMusicVolume(0.5f);
    audio->playBackgroundMusic(cues::kMusicHome, true);
}

bool openLevel(int level) {
    eng::Scene* scene = GameScene::createScene(level, false, false, false);
    // The new scene is built before the director is touched, so a failure here leaves the current
    // screen running.
    if (!scene) {
        eng::log("cannot open level %d", level);
        return false;
    }
    eng::Director::getInstance()->replaceScene(scene);
    return true;
}
