#include "platform/Texture.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/Cores.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"

namespace eng {

namespace {

// Decode workers at most: more would only take cores from the main thread.
constexpr std::size_t kMaxPrefetchWorkers = 4;

// Heap-held and never destroyed, like the caches: textures may be released
// during static destruction.
std::function<void(unsigned)>& releaseHook() {
    static auto* hook = new std::function<void(unsigned)>();
    return *hook;
}

// PNG allows up to 2^31 - 1 a side. Decoding trusts the header's size for
// its allocation, so a picture wider or taller than any texture the renderer
// takes (4096) is refused from the header alone; the package's largest is
// 1024 x 1192.
constexpr int kMaxTextureSide = 4096;

uint32_t readBigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

namespace {
bool validImage(int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) return false;
    return rgba.empty() || rgba.size() == std::size_t(width) * std::size_t(height) * 4;
}
}  // namespace

Texture2D* Texture2D::createWithData(int width, int height, std::vector<uint8_t> rgba,
                                     const std::string& name) {
    if (!validImage(width, height, rgba)) return nullptr;
    auto* t = new Texture2D();
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(rgba);
    t->picture_ = !t->pixels_.empty();
    t->name_ = name;
    t->autorelease();
    return t;
}

Texture2D::~Texture2D() {
    if (handle_ != 0 && releaseHook()) releaseHook()(handle_);
}

bool Texture2D::releasePixels() {
    if (file_.empty() || pixels_.empty()) return false;
    pixels_ = std::vector<uint8_t>();
    return true;
}

void Texture2D::setReleaseHook(std::function<void(unsigned)> hook) {
    releaseHook() = std::move(hook);
}

bool readPngSize(const std::vector<uint8_t>& bytes, int& w, int& h) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, then the IHDR chunk: length (13), "IHDR", width, height.
    if (bytes.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (bytes[i] != kSignature[i]) return false;
    if (readBigEndian32(&bytes[8]) != 13 || bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' ||
        bytes[15] != 'R')
        return false;
    uint32_t width = readBigEndian32(&bytes[16]);
    uint32_t height = readBigEndian32(&bytes[20]);
    if (width == 0 || height == 0 || width > uint32_t(kMaxTextureSide) || height > uint32_t(kMaxTextureSide))
        return false;
    w = int(width);
    h = int(height);
    return true;
}

TextureCache* TextureCache::getInstance() {
    // Never destroyed: what is still cached at exit stays reachable instead
    // of being released in an unknown order with other statics.
    static auto* cache = new TextureCache();
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    noteAssetRequest(path);
    auto it = textures_.find(path);
    if (it != textures_.end()) return handOut(it->second);

    FileUtils* files = FileUtils::getInstance();
    std::string full = path.empty() ? std::string() : files->fullPathForFilename(path);
    // The same file reached under another name (relative and absolute) is
    // one texture, so a sheet and a sprite never hold two copies.
    if (!full.empty()) {
        auto byPath = keysByFullPath_.find(full);
        if (byPath != keysByFullPath_.end()) {
            auto same = textures_.find(byPath->second);
            if (same != textures_.end()) return handOut(same->second);
        }
    }

    if (!full.empty())
        if (Texture2D* ready = takePrefetched(full)) return ready;
    std::vector<uint8_t> bytes;
    if (full.empty() || !files->getContents(full, bytes) || bytes.empty()) {
        noteMissingAsset(path);
        return nullptr;
    }
    DecodedImage image;
    bool ok = false;
    ++decodes_;
    if (decoder_) {
        ok = decoder_(bytes, image);
    } else {
        ok = readPngSize(bytes, image.width, image.height);
    }
    if (!ok || !validImage(image.width, image.height, image.rgba)) {
        log("texture: \"%s\" is not a readable picture", path.c_str());
        noteMissingAsset(path);
        return nullptr;
    }
    return cacheDecoded(path, full, std::move(image));
}

Texture2D* TextureCache::cacheDecoded(const std::string& key, const std::string& full, DecodedImage image) {
    // Not autoreleased: the cache's reference is the first one, so a texture
    // only the cache holds has a count of 1 even within the frame it loaded.
    auto* tex = new Texture2D();
    tex->width_ = image.width;
    tex->height_ = image.height;
    tex->pixels_ = std::move(image.rgba);
    tex->picture_ = !tex->pixels_.empty();
    tex->name_ = key;
    tex->file_ = full;
    textures_[key] = tex;
    keysByFullPath_[full] = key;
    if (loadHook_) loadHook_(tex);
    return tex;
}

Texture2D* TextureCache::takePrefetched(const std::string& full) {
    auto it = prefetched_.find(full);
    if (it == prefetched_.end()) return nullptr;
    PrefetchSlot slot = std::move(it->second);
    prefetched_.erase(it);
    // Usually ready long before: the wait is only for a picture asked for
    // while its decode still runs, and is never longer than decoding it here.
    Prefetched result = slot.result.get();
    if (!result.ok || !validImage(result.image.width, result.image.height, result.image.rgba)) return nullptr;
    ++decodes_;
    return cacheDecoded(slot.key, full, std::move(result.image));
}

void TextureCache::deliverPrefetched(const std::string& full) {
    if (prefetched_.count(full)) finished_.push_back(full);
}

void TextureCache::deliverAhead() {
    std::size_t bytes = 0;
    while (!finished_.empty() && bytes < kAheadBytesPerFrame) {
        const std::string full = std::move(finished_.front());
        finished_.pop_front();
        Texture2D* tex = takePrefetched(full);
        if (!tex) continue;  // asked for already, or it did not decode
        tex->retain();
        ahead_.insert(tex);
        bytes += std::size_t(tex->getPixelsWide()) * std::size_t(tex->getPixelsHigh()) * 4;
    }
}

std::vector<std::string> TextureCache::getHeldAhead() const {
    std::vector<std::string> names;
    for (const Texture2D* tex : ahead_) names.push_back(tex->getName());
    std::sort(names.begin(), names.end());  // not in the order of their addresses
    return names;
}

Texture2D* TextureCache::handOut(Texture2D* tex) {
    auto it = ahead_.find(tex);
    if (it != ahead_.end()) {
        ahead_.erase(it);
        tex->release();  // the cache's own reference keeps it
    }
    return tex;
}

bool TextureCache::reloadPixels(Texture2D* tex) {
    if (!tex || tex->hasPixels()) return tex != nullptr;
    if (!tex->picture_ || tex->file_.empty() || !decoder_) return false;
    std::vector<uint8_t> bytes;
    DecodedImage image;
    ++decodes_;
    if (!FileUtils::getInstance()->getContents(tex->file_, bytes) || !decoder_(bytes, image) ||
        image.width != tex->width_ || image.height != tex->height_ ||
        !validImage(image.width, image.height, image.rgba) || image.rgba.empty()) {
        log("texture: cannot read \"%s\" again from %s", tex->name_.c_str(), tex->file_.c_str());
        return false;
    }
    tex->pixels_ = std::move(image.rgba);
    return true;
}

void TextureCache::prefetch(const std::vector<std::string>& paths) {
#ifdef __EMSCRIPTEN__
    (void)paths;
#else
    if (!decoder_) return;
    prefetchWorkers_.erase(std::remove_if(prefetchWorkers_.begin(), prefetchWorkers_.end(),
                                          [](PrefetchWorker& w) {
                                              if (!*w.done) return false;
                                              w.thread.join();  // finished: returns at once
                                              return true;
                                          }),
                           prefetchWorkers_.end());
    FileUtils* files = FileUtils::getInstance();
    struct Job {
        std::string full;
        Prefetched out;
        std::promise<Prefetched> promise;
    };
    std::vector<Job> jobs;
    for (const std::string& path : paths) {
        if (path.empty() || textures_.count(path)) continue;
        // Resolved here: the search paths belong to the main thread.
        std::string full = files->fullPathForFilename(path);
        if (full.empty() || keysByFullPath_.count(full) || prefetched_.count(full)) continue;
        // The workers read the files too: the main thread has the window to open.
        Job job;
        job.full = full;
        prefetched_[full] = PrefetchSlot{path, job.promise.get_future()};
        jobs.push_back(std::move(job));
    }
    if (jobs.empty()) return;
    // A few workers take the pictures in turn, the first-needed first: the
    // biggest sheet alone takes as long as all the rest together.
    auto shared = std::make_shared<std::vector<Job> >(std::move(jobs));
    auto next = std::make_shared<std::atomic<std::size_t> >(0);
    const std::size_t cores = usableCores();
    const std::size_t workers =
        std::min<std::size_t>({shared->size(), kMaxPrefetchWorkers, cores > 1 ? cores - 1 : 1});
    for (std::size_t w = 0; w < workers; ++w) {
        auto done = std::make_shared<std::atomic<bool> >(false);
        std::thread thread([shared, next, done, decoder = decoder_] {
            for (std::size_t i; (i = next->fetch_add(1)) < shared->size();) {
                Job& job = (*shared)[i];
                std::vector<uint8_t> bytes;
                job.out.ok =
                    FileUtils::readFile(job.full, bytes) && !bytes.empty() && decoder(bytes, job.out.image);
                job.promise.set_value(std::move(job.out));
                MainThreadQueue::getInstance()->post(
                    [full = job.full] { TextureCache::getInstance()->deliverPrefetched(full); });
            }
            *done = true;
        });
        prefetchWorkers_.push_back(PrefetchWorker{std::move(thread), done});
    }
#endif
}

void TextureCache::joinPrefetch() {
    for (PrefetchWorker& w : prefetchWorkers_)
        if (w.thread.joinable()) w.thread.join();
    prefetchWorkers_.clear();
    prefetched_.clear();
    finished_.clear();
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    if (path.empty()) return nullptr;
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    auto byPath = keysByFullPath_.find(full);
    if (byPath == keysByFullPath_.end()) return nullptr;
    it = textures_.find(byPath->second);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::forgetKey(const std::string& key) {
    for (auto it = keysByFullPath_.begin(); it != keysByFullPath_.end();) {
        if (it->second == key)
            it = keysByFullPath_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    Texture2D* tex = getTextureForKey(path);
    if (tex) removeTexture(tex);
}

bool TextureCache::pin(const std::string& path) {
    if (pinned_.count(path)) return true;
    Texture2D* tex = addImage(path);
    if (!tex) return false;
    tex->retain();
    pinned_[path] = tex;
    return true;
}

void TextureCache::unpinAll() {
    auto pinned = std::move(pinned_);
    pinned_.clear();
    for (auto& [key, tex] : pinned) tex->release();
}

void TextureCache::removeTexture(Texture2D* tex) {
    if (!tex) return;
    for (const auto& [key, pinned] : pinned_)
        if (pinned == tex) return;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == tex) {
            std::string key = it->first;
            textures_.erase(it);
            forgetKey(key);
            if (ahead_.erase(tex)) tex->release();
            tex->release();  // sprites still holding it keep it alive
            return;
        }
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            Texture2D* tex = it->second;
            std::string key = it->first;
            it = textures_.erase(it);
            forgetKey(key);
            tex->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    // The workers finish first: none may outlive the decoder or the process's statics.
    joinPrefetch();
    unpinAll();
    auto ahead = std::move(ahead_);
    ahead_.clear();
    for (Texture2D* tex : ahead) tex->release();
    auto textures = std::move(textures_);
    textures_.clear();
    keysByFullPath_.clear();
    for (auto& [key, tex] : textures) tex->release();
}

}  // namespace eng
