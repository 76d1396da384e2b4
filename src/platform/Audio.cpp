// The audio engine front and the silent, recording backend.
#include "platform/Audio.h"

namespace eng {

// Starts on the silent backend, so calls made before setBackend already have an object to land on.
SimpleAudioEngine::SimpleAudioEngine() : backend_(std::make_unique<SilentAudioBackend>()) {}

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    // Allocated once and never deleted, so neither the engine nor its backend is destroyed by
    // static clean-up at exit.
    static SimpleAudioEngine* engine = new SimpleAudioEngine();
    return engine;
}

void SimpleAudioEngine::setBackend(std::unique_ptr<AudioBackend> b) {
    // Never leave the front without a backend: callers do not check.
    backend_ = b ? std::move(b) : std::make_unique<SilentAudioBackend>();
}

void SilentAudioBackend::preloadBackgroundMusic(const std::string& path) {
    preloaded.push_back(path);
}

void SilentAudioBackend::playBackgroundMusic(const std::string& path, bool) {
    currentMusic = path;
    musicPlaying_ = true;
    musicPaused_ = false;
}

void SilentAudioBackend::stopBackgroundMusic() {
    // currentMusic keeps its path, so the last track asked for can still be read after a stop.
    musicPlaying_ = false;
    musicPaused_ = false;
}

void SilentAudioBackend::pauseBackgroundMusic() {
    if (musicPlaying_) musicPaused_ = true;
}

void SilentAudioBackend::resumeBackgroundMusic() {
    // Resuming after a stop starts nothing, because musicPlaying_ stays false.
    musicPaused_ = false;
}

void SilentAudioBackend::preloadEffect(const std::string& path) {
    preloaded.push_back(path);
}

unsigned SilentAudioBackend::playEffect(const std::string& path, bool, float, float, float) {
    playedEffects.push_back(path);
    // The first effect gets 1, the second 2, even for the same path.
    return nextId_++;
}

}  // namespace eng
