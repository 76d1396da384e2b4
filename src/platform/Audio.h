// The simple audio engine: one background track and preloaded effects.
// The default backend is silent but records what it was asked, so tests can
// check which cues a screen played. The SDL backend installs itself at start.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

// What a sound implementation has to provide. SimpleAudioEngine owns one of these at a time and
// passes its callers' requests on unchanged, so a backend sees raw paths, volumes and ids and has
// to deal with odd values itself.
class AudioBackend {
public:
    // Virtual because the front destroys its backend through a pointer to this base.
    virtual ~AudioBackend() = default;
    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float v) = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual float getEffectsVolume() const = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    // Starts decoding these effects off the main thread, so that a later
    // preloadEffect takes them ready; a backend without threads does nothing.
    virtual void prefetchEffects(const std::vector<std::string>& paths) { (void)paths; }
    virtual void unloadEffect(const std::string& path) = 0;
    // The returned id is the handle that stopEffect takes. There are no default arguments here;
    // the front supplies them.
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
};

// The front that game code calls. It keeps no audio state of its own: volumes, the current track
// and effect ids live in the backend, so setBackend carries none of them over and they have to be
// set again after a switch.
class SimpleAudioEngine {
public:
    static SimpleAudioEngine* getInstance();
    // Replaces the backend (the old one is destroyed).
    void setBackend(std::unique_ptr<AudioBackend> b);
    // Borrowed: the engine keeps ownership, and the pointer dangles once setBackend installs
    // another backend.
    AudioBackend* getBackend() const { return backend_.get(); }

    void preloadBackgroundMusic(const std::string& p) { backend_->preloadBackgroundMusic(p); }
    void playBackgroundMusic(const std::string& p, bool loop = false) {
        backend_->playBackgroundMusic(p, loop);
    }
    void stopBackgroundMusic() { backend_->stopBackgroundMusic(); }
    void pauseBackgroundMusic() { backend_->pauseBackgroundMusic(); }
    void resumeBackgroundMusic() { backend_->resumeBackgroundMusic(); }
    bool isBackgroundMusicPlaying() const { return backend_->isBackgroundMusicPlaying(); }
    void setBackgroundMusicVolume(float v) { backend_->setBackgroundMusicVolume(v); }
    float getBackgroundMusicVolume() const { return backend_->getBackgroundMusicVolume(); }
    void setEffectsVolume(float v) { backend_->setEffectsVolume(v); }
    float getEffectsVolume() const { return backend_->getEffectsVolume(); }
    void preloadEffect(const std::string& p) { backend_->preloadEffect(p); }
    void prefetchEffects(const std::vector<std::string>& p) { backend_->prefetchEffects(p); }
    void unloadEffect(const std::string& p) { backend_->unloadEffect(p); }
    // The defaults sit on this non-virtual method, so they are the same whichever backend is
    // installed.
    unsigned playEffect(const std::string& p, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) {
        return backend_->playEffect(p, loop, pitch, pan, gain);
    }
    void stopEffect(unsigned id) { backend_->stopEffect(id); }
    void stopAllEffects() { backend_->stopAllEffects(); }
    void pauseAllEffects() { backend_->pauseAllEffects(); }
    void resumeAllEffects() { backend_->resumeAllEffects(); }

private:
    // Private, which leaves getInstance as the way to obtain the engine.
    SimpleAudioEngine();
    // Never null: the constructor fills it and setBackend swaps a null for a silent backend, which
    // is why the forwarders above do not check.
    std::unique_ptr<AudioBackend> backend_;
};

// Records every call; plays nothing.
class SilentAudioBackend : public AudioBackend {
public:
    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    // A paused track counts as not playing: play gives true, pause then gives false, and resume
    // gives true again.
    bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    // Stored as given, without clamping: a volume of 2 reads back as 2.
    void setBackgroundMusicVolume(float v) override { musicVolume_ = v; }
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setEffectsVolume(float v) override { effectsVolume_ = v; }
    float getEffectsVolume() const override { return effectsVolume_; }
    void preloadEffect(const std::string& path) override;
    void prefetchEffects(const std::vector<std::string>& paths) override {
        // Appends without removing duplicates, and keeps the list apart from preloaded, so a test
        // can tell an early hint from a real preload.
        prefetched.insert(prefetched.end(), paths.begin(), paths.end());
    }
    void unloadEffect(const std::string&) override {}
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    // Nothing sounds here, so there is nothing to stop, and the entry in playedEffects stays.
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    // Only a flag: playEffect does not look at it, so effects asked for while paused are still
    // recorded.
    void pauseAllEffects() override { effectsPaused_ = true; }
    void resumeAllEffects() override { effectsPaused_ = false; }

    // In call order, duplicates included, and not emptied by this class. Music and effect preloads
    // share the preloaded list.
    std::vector<std::string> playedEffects, preloaded, prefetched;
    std::string currentMusic;
    // musicPaused_ is set only while musicPlaying_ is true, and both play and stop clear it.
    bool musicPlaying_ = false, musicPaused_ = false, effectsPaused_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    unsigned nextId_ = 1;
};

}  // namespace eng
