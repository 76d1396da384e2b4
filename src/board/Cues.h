// The game's sounds, listed once, and the one player for effect cues.
#pragma once

namespace cues {

// Background tracks.
constexpr const char* kMusicHome = "sound/001.mp3";
constexpr const char* kMusicLevel = "sound/002.mp3";

// Effects.
constexpr const char* kButton = "sound/003.mp3";
constexpr const char* kLayerOpenClose = "sound/004.mp3";
constexpr const char* kGoSucess = "sound/006.mp3";
constexpr const char* kGoUnlock = "sound/007.mp3";
constexpr const char* kGoOver = "sound/008.mp3";
constexpr const char* kDown = "sound/009.mp3";
constexpr const char* kBomb = "sound/010.mp3";
constexpr const char* kIce = "sound/011.mp3";
constexpr const char* kSplash = "sound/012.mp3";
constexpr const char* kJuice = "sound/013.mp3";
constexpr const char* kUniversal = "sound/014.mp3";
constexpr const char* kBarrier = "sound/015.mp3";
constexpr const char* kThree = "sound/016.mp3";
constexpr const char* kFour = "sound/017.mp3";
constexpr const char* kFive = "sound/018.mp3";
constexpr const char* kFiveMore = "sound/019.mp3";
constexpr const char* kMoveError = "sound/020.mp3";
constexpr const char* kZbang = "sound/021.mp3";
constexpr const char* kLbuqi = "sound/022.mp3";
constexpr const char* kKu = "sound/023.mp3";
constexpr const char* kJl = "sound/024.mp3";

// The effects the loading screen preloads (the rest load on first use; 005
// ships in the package and is preloaded, though nothing plays it yet).
constexpr const char* kPreloadEffects[] = {
    "sound/003.mp3", "sound/004.mp3", "sound/005.mp3", "sound/006.mp3", "sound/007.mp3", "sound/008.mp3",
    "sound/009.mp3", "sound/010.mp3", "sound/011.mp3", "sound/012.mp3", "sound/013.mp3", "sound/014.mp3",
    "sound/015.mp3", "sound/016.mp3", "sound/017.mp3", "sound/018.mp3", "sound/019.mp3", "sound/020.mp3"};

// Plays an effect once when the profile's sound switch is on.
void play(const char* file);

}  // namespace cues
