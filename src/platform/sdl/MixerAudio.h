// The SDL2_mixer audio backend: one looping background track and preloaded
// effects on 16 mixing channels. Sounds are read through FileUtils, so they
// come from the package like every other asset.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;
struct _Mix_Music;  // NOLINT(bugprone-reserved-identifier): SDL_mixer's own name

namespace eng {

class MixerAudioBackend : public AudioBackend {
public:
    // Opens the audio device; nullptr (with one log line) when there is none.
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float v) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setEffectsVolume(float v) override;
    float getEffectsVolume() const override { return effectsVolume_; }
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    // Starts reading and decoding these effects on one worker thread, so that
    // a start's preloading does not wait for them on the main thread; a load
    // takes each from there (waiting only for one still being decoded). Names
    // already loaded, being decoded or not found are skipped. Does nothing in
    // the web build (no threads there).
    void prefetchEffects(const std::vector<std::string>& paths) override;

private:
    MixerAudioBackend() = default;
    struct Music {
        std::vector<uint8_t> bytes;  // SDL_mixer streams from it: kept alive with the track
        _Mix_Music* music = nullptr;
    };
    Music* loadMusic(const std::string& path);
    Mix_Chunk* loadEffect(const std::string& path);

    std::map<std::string, Music> music_;
    std::map<std::string, Mix_Chunk*> effects_;
    // Decoded ahead and not yet taken: nullptr when the decode failed.
    std::map<std::string, std::future<Mix_Chunk*> > prefetched_;
    std::thread prefetchThread_;
    std::string currentMusic_;
    // Effect ids: channel c last played id channelIds_[c]; a stale id stops nothing.
    std::vector<unsigned> channelIds_;
    std::vector<float> channelGain_;
    unsigned nextId_ = 1;
    float musicVolume_ = 1, effectsVolume_ = 1;
};

// Installs the mixer backend, or the silent one when no device opens, and
// starts decoding these effects ahead (see prefetchEffects).
void installSdlAudio(const std::vector<std::string>& effects = {});

}  // namespace eng
