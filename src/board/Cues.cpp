/*
 * Plays effect cues, asking the sound switch on each call, so nothing is queued while it is off.
 */
#include "board/Cues.h"

#include "platform/Audio.h"
#include "profile/OverallSituation.h"

namespace cues {

void play(const char* file) {
    if (!OverallSituation::soundSwitchOn()) return;
    eng::SimpleAudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace cues
