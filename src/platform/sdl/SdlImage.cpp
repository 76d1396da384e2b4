#include "platform/sdl/SdlImage.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/BoundedFile.h"
#include "platform/Log.h"

namespace eng {

bool decodeImageWithSdl(const std::vector<uint8_t>& bytes, DecodedImage& out) {
    // PNG only, and its size read from the header before anything is
    // allocated: decoding by content let a small file in another format claim
    // gigabytes.
    int headerW = 0, headerH = 0;
    if (!readPngSize(bytes, headerW, headerH)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return false;
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) return false;
    if (loaded->w != headerW || loaded->h != headerH) {
        SDL_FreeSurface(loaded);
        return false;
    }
    // RGBA32 names the byte order in memory (R, G, B, A) on any host. The
    // package's pictures load in it already: converting them would only copy.
    SDL_Surface* rgba = loaded->format->format == SDL_PIXELFORMAT_RGBA32
                            ? loaded
                            : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba != loaded) SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(std::size_t(rgba->w) * std::size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* row = src + std::size_t(y) * std::size_t(rgba->pitch);
        uint8_t* dst = out.rgba.data() + std::size_t(y) * std::size_t(rgba->w) * 4;
        for (int x = 0; x < rgba->w; ++x) {
            const uint8_t* p = row + x * 4;
            uint8_t* d = dst + x * 4;
            const unsigned a = p[3];
            // Sheets are mostly clear or opaque pixels, which need no sums.
            if (a == 255) {
                std::memcpy(d, p, 4);
            } else if (a == 0) {
                std::memset(d, 0, 4);
            } else {
                for (int c = 0; c < 3; ++c) d[c] = uint8_t((p[c] * a + 127) / 255);
                d[3] = uint8_t(a);
            }
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

void installSdlImageDecoder() {
    // Here on the main thread: each load would otherwise set SDL_image's
    // unguarded globals up on its first call, from several workers at once.
    IMG_Init(IMG_INIT_PNG);
    TextureCache::getInstance()->setImageDecoder(decodeImageWithSdl);
}

std::vector<uint8_t> readFramebuffer(const PixelRect& r) {
    std::vector<uint8_t> rows(std::size_t(r.w > 0 ? r.w : 0) * std::size_t(r.h > 0 ? r.h : 0) * 4);
    if (rows.empty()) return rows;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(r.x, r.y, r.w, r.h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL hands the bottom row first.
    std::vector<uint8_t> out(rows.size());
    std::size_t stride = std::size_t(r.w) * 4;
    for (int y = 0; y < r.h; ++y)
        std::memcpy(out.data() + std::size_t(y) * stride, rows.data() + std::size_t(r.h - 1 - y) * stride,
                    stride);
    for (std::size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    return out;
}

bool savePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
        log("screenshot: nothing to write to %s", path.c_str());
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        log("screenshot: %s", SDL_GetError());
        return false;
    }
    // Opened here rather than by SDL: a FIFO at the path must not block.
    std::string why;
    std::FILE* f = openOutputFile(path, why);
    if (!f) {
        SDL_FreeSurface(s);
        log("screenshot: cannot write %s: %s", path.c_str(), why.c_str());
        return false;
    }
    SDL_RWops* out = SDL_RWFromFP(f, SDL_TRUE);
    int rc = out ? IMG_SavePNG_RW(s, out, 1) : -1;
    if (!out) std::fclose(f);
    SDL_FreeSurface(s);
    if (rc != 0) {
        log("screenshot: cannot write %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace eng
