// Textures and the texture cache.
//
// A texture knows its pixel size and, once a picture decoder is installed
// (the SDL backend does), its premultiplied RGBA pixels. Headless runs read
// only the PNG header, so layouts and sizes are the same with or without a
// window. A renderer that installs a load hook uploads each picture as it
// loads; any other texture is uploaded on its first draw. The renderer keeps
// its handle in the texture, and the picture's CPU copy goes once the GPU has
// it: a later renderer reads the file again (TextureCache::reloadPixels).
//
// Pictures can also be decoded ahead on a worker thread (prefetch): only the
// file read and the decode run there; the texture is made, cached and
// uploaded on the main thread, a frame's share at a time once the worker's
// result has come through the main-thread queue (deliverAhead), or when
// addImage asks for it first. A screen has the
// next screen's pictures decoded so while it shows; one delivered before it
// is asked for is held until then.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Ref.h"

namespace eng {

class Texture2D : public Ref {
public:
    // Takes premultiplied RGBA8 pixels (may be empty when only the size is known).
    static Texture2D* createWithData(int width, int height, std::vector<uint8_t> rgba,
                                     const std::string& name);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    const std::string& getName() const { return name_; }
    // Empty when only the size is known, or once the CPU copy was released.
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    bool hasPixels() const { return !pixels_.empty(); }
    // The pixels are known: still on the CPU or handed to the GPU.
    bool hasPicture() const { return picture_; }
    // The picture's file when the cache read it from one, else empty.
    const std::string& getFile() const { return file_; }
    // Frees the CPU copy of a picture that can be read again from its file
    // (the GPU holds the pixels); one made from data keeps it. True when freed.
    bool releasePixels();

    // Renderer-owned handle (a GL texture name); 0 until uploaded.
    unsigned getBackendHandle() const { return handle_; }
    void setBackendHandle(unsigned h) { handle_ = h; }
    // Called from the destructor so the renderer can free the GPU copy.
    static void setReleaseHook(std::function<void(unsigned)> hook);

private:
    friend class TextureCache;
    Texture2D() = default;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    bool picture_ = false;
    std::string name_;
    std::string file_;
    unsigned handle_ = 0;
};

// Decoded picture: premultiplied RGBA8.
struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};
// Decodes file bytes. Returns false on a bad or unsupported picture.
using ImageDecoder = std::function<bool(const std::vector<uint8_t>& bytes, DecodedImage& out)>;

class TextureCache {
public:
    static TextureCache* getInstance();
    // Loads the picture once (looked up through FileUtils). Returns nullptr and
    // logs a missing asset when the file is absent or unreadable.
    Texture2D* addImage(const std::string& path);
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeTexture(Texture2D* tex);
    void removeUnusedTextures();  // those only the cache holds
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }
    // Loads a picture now and keeps it cached until unpinAll(), whatever
    // removal is asked for meanwhile: a scene preloads what it will show so
    // that no frame of it waits for a decode. False when it cannot load.
    bool pin(const std::string& path);
    void unpinAll();
    // Pictures read and decoded from files so far (a frame that adds one
    // waited for a file).
    std::size_t getDecodeCount() const { return decodes_; }
    // Decodes a released picture's file again (for a renderer that has not
    // uploaded it). False, with one log line, when the file is gone or changed.
    bool reloadPixels(Texture2D* tex);

    // The default decoder reads only the size from a PNG header.
    void setImageDecoder(ImageDecoder d) { decoder_ = std::move(d); }
    // Called on the main thread with every picture the cache loads, before
    // anything draws it (a renderer uploads it there). Empty clears it.
    void setLoadHook(std::function<void(Texture2D*)> hook) { loadHook_ = std::move(hook); }

    // Starts reading and decoding these pictures, in order, on worker
    // threads, so that the frame that needs them does not wait for the
    // decode. Each is cached under its name once the main-thread queue
    // delivers it, or at once when addImage asks for it earlier (which then
    // waits for that one picture). A delivered picture is held for the
    // screen that asked for it: removeUnusedTextures leaves it until addImage
    // first hands it out (or it is removed by name). Does nothing without a
    // pixel decoder (a header read is no work to move) and in the web build
    // (no threads). Names already loaded, being decoded or not found are
    // skipped.
    void prefetch(const std::vector<std::string>& paths);
    // Caches (and so uploads) the pictures the workers have finished, the
    // first finished first, until this frame's share is spent: at least one
    // picture, then more while their pixels stay under kAheadBytesPerFrame.
    // The director calls it once a frame, so a screen change's pictures
    // reach the GPU over a few frames instead of all inside one.
    void deliverAhead();
    static constexpr std::size_t kAheadBytesPerFrame = std::size_t(1) << 20;
    // Pictures decoded ahead and not yet cached.
    std::size_t getPrefetchPending() const { return prefetched_.size(); }
    // Worker threads started and not yet joined.
    std::size_t getPrefetchWorkers() const { return prefetchWorkers_.size(); }
    // Pictures delivered ahead and not yet asked for, by name.
    std::vector<std::string> getHeldAhead() const;

private:
    struct Prefetched {
        bool ok = false;
        DecodedImage image;
    };
    struct PrefetchSlot {
        std::string key;
        // Taken once, so the pixels move out instead of being copied.
        std::future<Prefetched> result;
    };
    void forgetKey(const std::string& key);
    Texture2D* cacheDecoded(const std::string& key, const std::string& full, DecodedImage image);
    // Caches a prefetched picture (waiting for its decode); nullptr when it
    // was not prefetched or did not decode.
    Texture2D* takePrefetched(const std::string& full);
    // A worker's picture reaches the main thread: it waits for deliverAhead.
    void deliverPrefetched(const std::string& full);
    // The first request for a held picture ends the hold.
    Texture2D* handOut(Texture2D* tex);
    void joinPrefetch();
    std::map<std::string, Texture2D*> textures_;         // each retained once by the cache
    std::map<std::string, std::string> keysByFullPath_;  // resolved file -> key
    std::map<std::string, Texture2D*> pinned_;           // each retained once more
    std::size_t decodes_ = 0;
    ImageDecoder decoder_;
    std::function<void(Texture2D*)> loadHook_;
    std::map<std::string, PrefetchSlot> prefetched_;  // resolved file -> slot
    // Each screen change may start a batch; a worker whose batch is done is
    // joined at the next batch, so threads do not pile up over a session.
    struct PrefetchWorker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool> > done;
    };
    std::vector<PrefetchWorker> prefetchWorkers_;
    std::set<Texture2D*> ahead_;  // delivered, not yet asked for; each retained once more
    // Finished on a worker, waiting for a frame's share (resolved files; one
    // that addImage took meanwhile is skipped).
    std::deque<std::string> finished_;
};

// Reads width and height from PNG bytes; false when the header is not PNG.
bool readPngSize(const std::vector<uint8_t>& bytes, int& w, int& h);

}  // namespace eng
