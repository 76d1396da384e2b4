#include "platform/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace eng {

namespace {
constexpr int kChannels = 16;
int toMixVolume(float v) {
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A chunk is decoded whole, so the bytes may go. The stream is closed here:
// SDL_mixer leaves it open when a file is too short to decode.
Mix_Chunk* decodeChunk(const std::vector<uint8_t>& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    return chunk;
}

bool readAsset(const std::string& path, std::vector<uint8_t>& bytes) {
    noteAssetRequest(path);
    FileUtils* files = FileUtils::getInstance();
    if (path.empty() || !files->isFileExist(path) || !files->getContents(path, bytes) || bytes.empty()) {
        noteMissingAsset(path);
        return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no sound device (%s); playing silently", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open the sound device (%s); playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
    Mix_AllocateChannels(kChannels);
    b->channelIds_.assign(kChannels, 0);
    b->channelGain_.assign(kChannels, 1.0f);
    return b;
}

MixerAudioBackend::~MixerAudioBackend() {
    if (prefetchThread_.joinable()) prefetchThread_.join();
    for (auto& [path, chunk] : prefetched_)
        if (Mix_Chunk* c = chunk.get()) Mix_FreeChunk(c);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : effects_) Mix_FreeChunk(chunk);
    for (auto& [path, m] : music_) Mix_FreeMusic(m.music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MixerAudioBackend::Music* MixerAudioBackend::loadMusic(const std::string& path) {
    auto it = music_.find(path);
    if (it != music_.end()) return &it->second;
    Music m;
    if (!readAsset(path, m.bytes)) return nullptr;
    m.music = Mix_LoadMUS_RW(SDL_RWFromConstMem(m.bytes.data(), int(m.bytes.size())), 1);
    if (!m.music) {
        log("audio: cannot decode %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    // The map node keeps the vector's buffer where SDL_mixer reads it.
    return &music_.emplace(path, std::move(m)).first->second;
}

Mix_Chunk* MixerAudioBackend::loadEffect(const std::string& path) {
    auto it = effects_.find(path);
    if (it != effects_.end()) return it->second;
    auto ahead = prefetched_.find(path);
    if (ahead != prefetched_.end()) {
        Mix_Chunk* chunk = ahead->second.get();
        prefetched_.erase(ahead);
        if (chunk) {
            noteAssetRequest(path);
            effects_[path] = chunk;
            return chunk;
        }
        // Failed on the worker: loaded again here, to be refused and counted.
    }
    std::vector<uint8_t> bytes;
    if (!readAsset(path, bytes)) return nullptr;
    Mix_Chunk* chunk = decodeChunk(bytes);
    if (!chunk) {
        log("audio: cannot decode %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    effects_[path] = chunk;
    return chunk;
}

void MixerAudioBackend::preloadBackgroundMusic(const std::string& path) {
    loadMusic(path);
}

void MixerAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    Music* m = loadMusic(path);
    if (!m) return;
    Mix_VolumeMusic(toMixVolume(musicVolume_));
    if (Mix_PlayMusic(m->music, loop ? -1 : 1) != 0) {
        log("audio: cannot play %s: %s", path.c_str(), Mix_GetError());
        return;
    }
    currentMusic_ = path;
}

void MixerAudioBackend::stopBackgroundMusic() {
    Mix_HaltMusic();
    currentMusic_.clear();
}
void MixerAudioBackend::pauseBackgroundMusic() {
    Mix_PauseMusic();
}
void MixerAudioBackend::resumeBackgroundMusic() {
    Mix_ResumeMusic();
}
bool MixerAudioBackend::isBackgroundMusicPlaying() const {
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}
void MixerAudioBackend::setBackgroundMusicVolume(float v) {
    musicVolume_ = std::clamp(v, 0.0f, 1.0f);
    Mix_VolumeMusic(toMixVolume(musicVolume_));
}

void MixerAudioBackend::setEffectsVolume(float v) {
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    for (int c = 0; c < kChannels; ++c) Mix_Volume(c, toMixVolume(effectsVolume_ * channelGain_[c]));
}

void MixerAudioBackend::preloadEffect(const std::string& path) {
    loadEffect(path);
}

void MixerAudioBackend::prefetchEffects(const std::vector<std::string>& paths) {
#ifdef __EMSCRIPTEN__
    (void)paths;  // no threads in the web build: each effect loads when asked for
#else
    struct Job {
        std::string file;
        std::promise<Mix_Chunk*> chunk;
    };
    auto jobs = std::make_shared<std::vector<Job> >();
    FileUtils* files = FileUtils::getInstance();
    for (const std::string& path : paths) {
        if (effects_.count(path) || prefetched_.count(path)) continue;
        // Resolved here: the search paths belong to the main thread.
        std::string file = files->fullPathForFilename(path);
        if (file.empty()) continue;
        Job job;
        job.file = std::move(file);
        prefetched_.emplace(path, job.chunk.get_future());
        jobs->push_back(std::move(job));
    }
    if (jobs->empty()) return;  // before the join: a dialog opened again must not wait for its batch
    if (prefetchThread_.joinable()) prefetchThread_.join();  // an earlier batch: long done
    prefetchThread_ = std::thread([jobs] {
        // Below the main thread: on a machine with few cores a decode at its
        // priority took 3-4 ms out of the frame that started it. A load that
        // needs an effect before it is done waits, and so lets it run.
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
        for (Job& job : *jobs) {
            std::vector<uint8_t> bytes;
            job.chunk.set_value(FileUtils::readFile(job.file, bytes) && !bytes.empty() ? decodeChunk(bytes)
                                                                                       : nullptr);
        }
        // A failed decode left SDL's error text in this thread's storage,
        // which SDL frees by itself only for threads it made.
        SDL_TLSCleanup();
    });
#endif
}

void MixerAudioBackend::unloadEffect(const std::string& path) {
    auto ahead = prefetched_.find(path);
    if (ahead != prefetched_.end()) {
        if (Mix_Chunk* c = ahead->second.get()) Mix_FreeChunk(c);
        prefetched_.erase(ahead);
    }
    auto it = effects_.find(path);
    if (it == effects_.end()) return;
    // A chunk must not be freed while a channel still plays it.
    for (int c = 0; c < kChannels; ++c)
        if (Mix_GetChunk(c) == it->second) Mix_HaltChannel(c);
    Mix_FreeChunk(it->second);
    effects_.erase(it);
}

unsigned MixerAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                       float gain) {
    (void)pitch;  // SDL_mixer has no pitch shift; the game plays every cue at 1.0
    Mix_Chunk* chunk = loadEffect(path);
    if (!chunk) return 0;
    int c = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (c < 0 || c >= kChannels) return 0;  // every channel busy: the cue is dropped
    channelGain_[c] = std::clamp(gain, 0.0f, 1.0f);
    Mix_Volume(c, toMixVolume(effectsVolume_ * channelGain_[c]));
    pan = std::clamp(pan, -1.0f, 1.0f);
    auto left = uint8_t(255 * (pan > 0 ? 1 - pan : 1)), right = uint8_t(255 * (pan < 0 ? 1 + pan : 1));
    Mix_SetPanning(c, left, right);
    unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    channelIds_[c] = id;
    return id;
}

void MixerAudioBackend::stopEffect(unsigned id) {
    if (id == 0) return;
    for (int c = 0; c < kChannels; ++c)
        if (channelIds_[c] == id) {
            Mix_HaltChannel(c);
            channelIds_[c] = 0;
        }
}

void MixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(channelIds_.begin(), channelIds_.end(), 0u);
}
void MixerAudioBackend::pauseAllEffects() {
    Mix_Pause(-1);
}
void MixerAudioBackend::resumeAllEffects() {
    Mix_Resume(-1);
}

void installSdlAudio(const std::vector<std::string>& effects) {
    std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::open();
    if (!mixer) {
        SimpleAudioEngine::getInstance()->setBackend(std::make_unique<SilentAudioBackend>());
        return;
    }
    mixer->prefetchEffects(effects);
    SimpleAudioEngine::getInstance()->setBackend(std::move(mixer));
}

}  // namespace eng
