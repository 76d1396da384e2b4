// The SDL2_mixer backend on SDL's dummy audio driver: real decoding and
// mixing, no sound card.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/sdl/MixerAudio.h"

namespace {

// A short 16-bit mono tone as a WAV file.
void writeTone(const std::string& path, int samples) {
    // The whole file is built in memory first, then written in one go.
    std::vector<uint8_t> b;
    // WAV numbers are little-endian, so the low byte goes first: 22050 (0x5622) becomes 22 56 00
    // 00.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte tag and size: 36 bytes of header follow, then 2
    // bytes per sample. For 22050 samples that is 44136.
    u32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    // A 16-byte format block: PCM (1), one channel, 22050 samples a second, 44100 bytes a second
    // (22050 x 2), 2 bytes per sample frame, 16 bits per sample. These must agree with each other
    // and with the samples written below.
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    tag("data");
    u32(samples * 2);
    // A step of 0.1 radian at 22050 Hz gives a tone of about 351 Hz. The cast through int16_t
    // keeps the sign bits of negative samples before u16 splits them into bytes.
    for (int i = 0; i < samples; ++i) u16(uint16_t(int16_t(8000 * std::sin(i * 0.1))));
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // ASSERT_ macros return without a value, which is why this helper is void.
    ASSERT_NE(f, nullptr);
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

// Gives each test its own mixer and a small package folder holding a tone one second long.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before the mixer opens, because SDL reads the variable when it starts audio.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test processes running side by side out of each other's folders.
        dir_ = std::filesystem::temp_directory_path() / ("pt_audio_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_ / "sound");
        writeTone((dir_ / "sound/tone.wav").string(), 22050);
        eng::FileUtils::getInstance()->setPackageRoot(dir_.string());
        // The missing-asset record lives outside the fixture, so it is emptied here for tests that
        // compare exact counts and names.
        eng::resetAssetCounters();
        mixer_ = eng::MixerAudioBackend::open();
        // A skip in SetUp leaves out the test body, but TearDown still runs, with mixer_ null.
        if (!mixer_) GTEST_SKIP() << "SDL_mixer cannot open even the dummy audio driver";
    }
    void TearDown() override {
        // The mixer goes first, so it is closed before its sound files are deleted.
        mixer_.reset();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::unique_ptr<eng::MixerAudioBackend> mixer_;
};

}  // namespace

TEST_F(MixerTest, EffectsPlayStopPauseAndStaleIdsDoNothing) {
    mixer_->preloadEffect("sound/tone.wav");
    // Looped, so it cannot run out by itself before stopEffect is called on it.
    unsigned a = mixer_->playEffect("sound/tone.wav", true, 1, 0, 1);
    unsigned b = mixer_->playEffect("sound/tone.wav", false, 1, -0.5f, 0.5f);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    mixer_->pauseAllEffects();
    mixer_->resumeAllEffects();
    mixer_->stopEffect(a);
    mixer_->stopEffect(a);  // already stopped: harmless
    mixer_->stopAllEffects();
    // By now b is stale too, as stopAllEffects has ended it.
    mixer_->stopEffect(b);
    // Unloading a playing effect halts it before freeing the samples.
    mixer_->playEffect("sound/tone.wav", true, 1, 0, 1);
    mixer_->unloadEffect("sound/tone.wav");
    EXPECT_EQ(eng::missingAssetCount(), 0);
}

TEST_F(MixerTest, MissingOrBrokenSoundsAreCountedAndPlayNothing) {
    std::FILE* f = std::fopen((dir_ / "sound/broken.mp3").c_str(), "wb");
    std::fputs("not a sound", f);
    std::fclose(f);
    EXPECT_EQ(mixer_->playEffect("sound/none.mp3", false, 1, 0, 1), 0u);
    EXPECT_EQ(mixer_->playEffect("sound/broken.mp3", false, 1, 0, 1), 0u);
    mixer_->playBackgroundMusic("sound/none.mp3", true);
    mixer_->playBackgroundMusic("sound/broken.mp3", true);
    EXPECT_FALSE(mixer_->isBackgroundMusicPlaying());
    // A set, so none.mp3 appears once although it was asked for as an effect and as music.
    EXPECT_EQ(eng::missingAssets(), std::set<std::string>{"sound/none.mp3"});
}

TEST_F(MixerTest, EffectsDecodedAheadPlayAndBrokenOnesAreStillRefusedWhenAskedFor) {
    std::FILE* f = std::fopen((dir_ / "sound/broken.mp3").c_str(), "wb");
    std::fputs("not a sound", f);
    std::fclose(f);
    writeTone((dir_ / "sound/spare.wav").string(), 100);
    // Mixes good, broken and absent files in one call: a bad entry must neither count as missing
    // yet nor spoil the good ones.
    mixer_->prefetchEffects({"sound/tone.wav", "sound/broken.mp3", "sound/none.mp3", "sound/spare.wav"});
    EXPECT_EQ(eng::missingAssetCount(), 0) << "nothing is counted before it is asked for";
    EXPECT_NE(mixer_->playEffect("sound/tone.wav", false, 1, 0, 1), 0u);
    // Quiet only around the two refusals the test provokes.
    eng::setLogQuiet(true);
    EXPECT_EQ(mixer_->playEffect("sound/broken.mp3", false, 1, 0, 1), 0u);
    EXPECT_EQ(mixer_->playEffect("sound/none.mp3", false, 1, 0, 1), 0u);
    eng::setLogQuiet(false);
    EXPECT_EQ(eng::missingAssets(), std::set<std::string>{"sound/none.mp3"});
    // Unloading one never asked for frees it; spare.wav is left to the
    // destructor (the leak checker watches both).
    writeTone((dir_ / "sound/other.wav").string(), 100);
    mixer_->prefetchEffects({"sound/other.wav"});
    mixer_->unloadEffect("sound/other.wav");
    EXPECT_NE(mixer_->playEffect("sound/other.wav", false, 1, 0, 1), 0u) << "loaded again on demand";
}

// A paused track reports as not playing, so the same query follows every step. The volume is set
// before any music plays and must still hold afterwards; 3 is cut to 1.
TEST_F(MixerTest, MusicLoopsPausesResumesAndClampsItsVolume) {
    mixer_->setBackgroundMusicVolume(0.5f);
    mixer_->playBackgroundMusic("sound/tone.wav", true);
    EXPECT_TRUE(mixer_->isBackgroundMusicPlaying());
    mixer_->pauseBackgroundMusic();
    EXPECT_FALSE(mixer_->isBackgroundMusicPlaying());
    mixer_->resumeBackgroundMusic();
    EXPECT_TRUE(mixer_->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(mixer_->getBackgroundMusicVolume(), 0.5f);
    mixer_->setBackgroundMusicVolume(3);
    EXPECT_FLOAT_EQ(mixer_->getBackgroundMusicVolume(), 1.0f);
    mixer_->stopBackgroundMusic();
    EXPECT_FALSE(mixer_->isBackgroundMusicPlaying());
}
