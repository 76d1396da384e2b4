/*
 * Lays out the pause dialog and routes its button presses by tag through menuSelectCallback. The
 * two switches write the profile and swap their own picture, and the dialog stays open. Leave and
 * retry charge the life through the level before asking levelExits for another scene. Closing only
 * starts the slide; the level's timers restart in onClosed.
 */
#include "rules/PauseLayer.h"

#include "board/Button.h"
#include "board/Cues.h"
#include "board/GameScene.h"
#include "platform/VisibleRect.h"
#include "profile/Notifications.h"
#include "profile/OverallSituation.h"
#include "rules/DialogSupport.h"
#include "rules/LevelExits.h"

namespace {

// Shared by init and the press handler, so the picture drawn first and the one after a switch
// follow the same rule.
const char* musicPicture(bool on) {
    return on ? "set_music.png" : "set_music_close.png";
}

const char* soundPicture(bool on) {
    return on ? "set_voice.png" : "set_voice_close.png";
}

}  // namespace

PauseLayer* PauseLayer::createLayer(int level) {
    return eng::createAndInit(new PauseLayer(), level);
}

bool PauseLayer::init(int level) {
    if (!ModalLayer::init()) return false;
    level_ = level;
    // Asked for as soon as the pause opens, since the leave button may lead to the map next.
    levelExits().decodeMapAhead();
    eng::Sprite* board = addBoard("gamescene/pauseBg.png", 0.5f, eng::Size(400, 460));
    auto press = [this](Button* b) { menuSelectCallback(b); };
    addNumber(board, level, "D", 0.585f, 0.815f);
    addFilePicture(board, "gamescene/Pause_wz1.png", 0.5f, 0.72f);
    OverallSituation* p = OverallSituation::getInstance();
    addButtons(board,
               {{"PackClose.png", kClose, 0.9f, 0.9f},
                {musicPicture(p->getmusicOn()), kMusic, 0.5f, 0.6f},
                {soundPicture(p->getsoundOn()), kSound, 0.5f, 0.465f},
                {"pause_again.png", kRetry, 0.5f, 0.31f},
                {"pause_out.png", kLeave, 0.5f, 0.17f}},
               press);
    addFilePicture(board, "gamescene/Pause_wz2.png", 0.5f, 0.07f);
    enterFromTop();
    return true;
}

void PauseLayer::onEnter() {
    ModalLayer::onEnter();
    // Bought in the lives shop above: the life flies onto the button it opens.
    observers_.observe(message_pur_blood, [this](eng::Ref*) { flyOntoButton("blood.png", kRetry); });
}

void PauseLayer::onExit() {
    // Undoes the observing begun in onEnter, so a purchase message no longer reaches a dialog that
    // has left the scene.
    observers_.stopObserving();
    ModalLayer::onExit();
}

void PauseLayer::menuSelectCallback(eng::Ref* sender) {
    auto* button = dynamic_cast<Button*>(sender);
    // Presses during the slide are dropped; otherwise a retry could still spend a life while the
    // dialog is closing.
    if (!button || isClosing()) return;
    OverallSituation* p = OverallSituation::getInstance();
    GameScene* level = dialogs::levelOf(this);
    eng::SimpleAudioEngine* audio = eng::SimpleAudioEngine::getInstance();
    switch (button->getTag()) {
        case kClose:
            close();
            break;
        case kLeave:
            // The life is charged while the level is still the running scene, before goToMap
            // replaces it. Unlike retry, leaving does not ask whether a life is left.
            if (level) level->setTime();
            levelExits().playMapMusic();
            levelExits().goToMap();
            break;
        case kRetry:
            // With one life left it is spent and the level opens. With none, nothing is charged
            // and the shop opens above; the pause stays, so retry can be pressed again after a
            // purchase.
            if (p->getcurBlood() > 0) {
                if (level) level->setTime();
                levelExits().openLevel(level_);
            } else {
                levelExits().toggleLivesShop(this);
            }
            break;
        case kMusic: {
            // The new state is the opposite of the stored one, and the same value goes to the
            // profile, the picture and the audio engine, which keeps the three in step.
            const bool on = !p->getmusicOn();
            p->setmusicOn(on);
            button->setSpriteFrame(musicPicture(on));
            if (on) {
                audio->resumeBackgroundMusic();
                // Music switched off before it ever started has nothing to resume.
                if (!audio->isBackgroundMusicPlaying()) {
                    // Starts the level track looping at half volume.
                    audio->setBackgroundMusicVolume(0.5f);
                    audio->playBackgroundMusic(cues::kMusicLevel, true);
                }
            } else
                audio->pauseBackgroundMusic();
            break;
        }
        case kSound: {
            // Switching off stops the effects now playing outright, whereas the music is only
            // paused so that it can go on later.
            const bool on = !p->getsoundOn();
            p->setsoundOn(on);
            button->setSpriteFrame(soundPicture(on));
            if (on)
                audio->resumeAllEffects();
            else
                audio->stopAllEffects();
            break;
        }
        default:
            break;
    }
}

void PauseLayer::soundfor(eng::Node*) {
    playLayerCue();
}

// The pause slides back up faster than other dialogs: the player is
// waiting to play on.
void PauseLayer::close() {
    // The target is one visible height up, which takes the board off the top of the screen.
    closeTo(eng::Vec2(0, VisibleRect::getVisibleRect().size.height), 0.1f);
}

// Waits for the slide to end, so the level's timers do not run while the dialog still covers the
// board.
void PauseLayer::onClosed() {
    dialogs::restartLevelTimers(dialogs::levelOf(this));
}
