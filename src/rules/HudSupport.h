// Small shared pieces of the HUD, score and level-end code: tags, cues and
// the sound switch.
#pragma once

#include "platform/Engine.h"

namespace hud {

constexpr int kTopBarLayerTag = -109;  // child of the level layer
constexpr int kTopBarBgTag = 1;        // child of the top-bar layer
constexpr int kCounterTag = -600;      // moves or seconds label on the bar
constexpr int kBarBackTag = -605;
constexpr int kBarFillTag = -604;
constexpr int kStarMarkerTags[3] = {-606, -607, -608};
constexpr int kStarBurstTags[3] = {20000, 20001, 20002};
constexpr int kDialogTag = 10086;
constexpr int kDialogZ = 5;
constexpr int kBeamTag = -115;

constexpr const char* kCueLayerOpenClose = "sound/004.mp3";
constexpr const char* kCueGoSucess = "sound/006.mp3";
constexpr const char* kCueGoOver = "sound/008.mp3";
constexpr const char* kCueUniversal = "sound/014.mp3";
constexpr const char* kCueZbang = "sound/021.mp3";
constexpr const char* kCueLbuqi = "sound/022.mp3";
constexpr const char* kCueKu = "sound/023.mp3";
constexpr const char* kCueJl = "sound/024.mp3";

// The application's sound switch; no application object (tests, tools)
// counts as on.
bool soundOn();
void playCue(const char* file);

}  // namespace hud
