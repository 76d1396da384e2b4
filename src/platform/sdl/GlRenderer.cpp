#include "platform/sdl/GlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "platform/Log.h"
#include "platform/Texture.h"

namespace eng {

namespace {

// 16-bit indices: a batch holds at most this many vertices.
constexpr std::size_t kMaxBatchVertices = 65532;

// Adds the wall time of its scope to a counter.
struct SubmitTimer {
    double& total;
    std::chrono::steady_clock::time_point begun = std::chrono::steady_clock::now();
    explicit SubmitTimer(double& t) : total(t) {}
    ~SubmitTimer() {
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    }
};

// Of the bound texture. No mipmaps and clamped edges: the only choice GLES2
// allows for non-power-of-two sheets.
void setSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

uint8_t premultiply(uint8_t c, uint8_t a) {
    return uint8_t((unsigned(c) * a + 127) / 255);
}

}  // namespace

GlRenderer* GlRenderer::create() {
    auto* r = new GlRenderer();
    if (!r->init()) {
        delete r;
        return nullptr;
    }
    return r;
}

GlRenderer* GlRenderer::createPrimer() {
    auto* r = new GlRenderer();
    r->primer_ = true;
    if (!r->init()) {
        delete r;
        return nullptr;
    }
    return r;
}

bool GlRenderer::init() {
    if (!buildProgram(plain_, false) || !buildProgram(alphaTest_, true)) return false;
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // Quads always index their four corners the same way, so a batch of
    // nothing but quads draws from one pattern sent once.
    glGenBuffers(1, &quadIbo_);
    std::vector<uint16_t> pattern;
    pattern.reserve(kMaxBatchVertices / 4 * 6);
    for (std::size_t b = 0; b + 4 <= kMaxBatchVertices; b += 4) {
        const auto base = uint16_t(b);
        pattern.insert(pattern.end(), {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 3),
                                       uint16_t(base + 2), uint16_t(base + 1)});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(pattern.size() * sizeof(uint16_t)), pattern.data(),
                 GL_STATIC_DRAW);
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    setSampling();  // as every picture's, so the white texel shares their shader variants
    queueWarmUp(white_, 1, 1);
    // A texel of each other kind (which sides are a power of two), so that
    // every kind is warmed from the first frames on (the loading screen)
    // rather than on the first screen that shows a picture of it.
    const int kinds[3][2] = {{3, 3}, {2, 3}, {3, 2}};
    for (int k = 0; k < 3; ++k) {
        const int w = kinds[k][0], h = kinds[k][1];
        const std::vector<uint8_t> texels(std::size_t(w * h * 4), 255);
        glGenTextures(1, &kindTexels_[k]);
        glBindTexture(GL_TEXTURE_2D, kindTexels_[k]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        setSampling();
        queueWarmUp(kindTexels_[k], w, h);
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    if (primer_) return glGetError() == GL_NO_ERROR;  // the texture hooks are the main thread's
    // Pictures go to the GPU as they load, so no frame pays for an upload
    // on its first draw of a picture. Not timed as submit: a load happens in
    // the update, which already counts it.
    TextureCache::getInstance()->setLoadHook([this](Texture2D* tex) {
        if (!tex->hasPixels() || tex->getPixelsWide() > maxTextureSize_ ||
            tex->getPixelsHigh() > maxTextureSize_)
            return;
#ifdef __EMSCRIPTEN__
        upload(tex);  // a batch under way binds its own texture again when it flushes
#else
        // A sheet of several megabytes sent in one call held a frame for 5-7 ms
        // with Mesa's software driver; its storage alone still takes about half.
        if (std::size_t(tex->getPixelsWide()) * std::size_t(tex->getPixelsHigh()) * 4 >
            TextureCache::kAheadBytesPerFrame)
            beginStrips(tex);
        else
            upload(tex);
#endif
    });
    vertices_.reserve(4096);
    indices_.reserve(6144);
    // A texture dying while its quads wait in the batch would leave the batch
    // pointing at a deleted GL name, so the batch goes out first.
    Texture2D::setReleaseHook([this](unsigned handle) {
        auto sending =
            std::find_if(strips_.begin(), strips_.end(), [&](const Strips& s) { return s.name == handle; });
        if (sending != strips_.end()) {
            strips_.erase(sending);
            GLuint name = handle;
            glDeleteTextures(1, &name);
            return;
        }
        auto it = uploaded_.find(handle);
        if (it == uploaded_.end()) return;
        if (handle == batchTexture_) flush();
        uploaded_.erase(it);
        warmPending_.erase(std::remove_if(warmPending_.begin(), warmPending_.end(),
                                          [&](const WarmUp& w) { return w.texture == handle; }),
                           warmPending_.end());
        GLuint name = handle;
        glDeleteTextures(1, &name);
    });
    return glGetError() == GL_NO_ERROR;
}

GlRenderer::~GlRenderer() {
    if (!primer_) {
        Texture2D::setReleaseHook(nullptr);
        TextureCache::getInstance()->setLoadHook(nullptr);
    }
    for (auto& [handle, tex] : uploaded_) {
        GLuint name = handle;
        glDeleteTextures(1, &name);
        tex->setBackendHandle(0);
    }
    for (Strips& s : strips_) {  // their CPU copies are still whole
        GLuint name = s.name;
        glDeleteTextures(1, &name);
        s.texture->setBackendHandle(0);
    }
    if (white_) glDeleteTextures(1, &white_);
    for (unsigned& t : kindTexels_)
        if (t) glDeleteTextures(1, &t);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (quadIbo_) glDeleteBuffers(1, &quadIbo_);
    if (plain_.id) glDeleteProgram(plain_.id);
    if (alphaTest_.id) glDeleteProgram(alphaTest_.id);
}

void GlRenderer::beginFrame(const PixelRect& viewport, const Size& design) {
    viewport_ = viewport;
    design_ = design;
    current_ = RenderStats();
    clips_.clear();
    capturing_ = false;
    captured_.clear();
    inFrame_ = true;
    SubmitTimer timer(current_.submitSeconds);

    // Black bars around the letterboxed design area.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glViewport(viewport.x, viewport.y, viewport.w, viewport.h);

    // Orthographic projection of the design area onto the viewport.
    float w = design.width > 0 ? design.width : 1, h = design.height > 0 ? design.height : 1;
    for (float& m : mvp_) m = 0;
    mvp_[0] = 2.0f / w;
    mvp_[5] = 2.0f / h;
    mvp_[10] = -1;
    mvp_[12] = -1;
    mvp_[13] = -1;
    mvp_[15] = 1;
    program_ = &plain_;
    if (!strips_.empty()) sendStrips(TextureCache::kAheadBytesPerFrame);
}

void GlRenderer::endFrame() {
    flush();
    if (!warmPending_.empty() && framesEnded_ > 0 && !warmUpHeld_) warmUp(kWarmUpSliceSeconds);
    ++framesEnded_;
    if (!clips_.empty()) {
        log("renderer: %d clipping levels left open at the end of a frame", int(clips_.size()));
        clips_.clear();
        capturing_ = false;
        captured_.clear();
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    inFrame_ = false;
    last_ = current_;
}

unsigned GlRenderer::textureHandle(Texture2D* tex) {
    if (!tex || !tex->hasPicture()) return white_;
    if (tex->getPixelsWide() > maxTextureSize_ || tex->getPixelsHigh() > maxTextureSize_) {
        if (tooLarge_.insert(tex->getName()).second)
            log("renderer: %s (%dx%d) is larger than this GPU's %d-pixel textures", tex->getName().c_str(),
                tex->getPixelsWide(), tex->getPixelsHigh(), maxTextureSize_);
        return white_;
    }
    unsigned h = tex->getBackendHandle();
    auto it = h ? uploaded_.find(h) : uploaded_.end();
    if (it != uploaded_.end() && it->second == tex) return h;
    SubmitTimer timer(current_.submitSeconds);
    // Begun as it loaded, so not a late upload: only its last strips come early.
    if (finishStrips(tex)) return tex->getBackendHandle();
    ++current_.lateUploads;
    // Uploaded by an earlier renderer, which took the CPU copy with it.
    if (!tex->hasPixels() && !TextureCache::getInstance()->reloadPixels(tex)) return white_;
    return upload(tex);
}

unsigned GlRenderer::upload(Texture2D* tex) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, tex->getPixelsWide(), tex->getPixelsHigh(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, tex->getPixels().data());
    setSampling();
    tex->setBackendHandle(name);
    uploaded(tex, name);
    return name;
}

void GlRenderer::uploaded(Texture2D* tex, unsigned name) {
    uploaded_[name] = tex;
    queueWarmUp(name, tex->getPixelsWide(), tex->getPixelsHigh());
    // The driver copied the pixels: a second copy would only take memory. A
    // lost context or a later renderer reads the file again.
    tex->releasePixels();
}

void GlRenderer::beginStrips(Texture2D* tex) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, tex->getPixelsWide(), tex->getPixelsHigh(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    setSampling();
    // Not in uploaded_ until its last strip: a draw before then finishes it.
    tex->setBackendHandle(name);
    strips_.push_back(Strips{tex, name, 0});
}

void GlRenderer::sendStrips(std::size_t bytes) {
    std::size_t sent = 0;
    while (!strips_.empty() && sent < bytes) {
        Strips& s = strips_.front();
        Texture2D* tex = s.texture;
        const std::size_t rowBytes = std::size_t(tex->getPixelsWide()) * 4;
        const int left = tex->getPixelsHigh() - s.rowsSent;
        const int rows = std::min(left, std::max(1, int((bytes - sent) / rowBytes)));
        glBindTexture(GL_TEXTURE_2D, s.name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, s.rowsSent, tex->getPixelsWide(), rows, GL_RGBA,
                        GL_UNSIGNED_BYTE, tex->getPixels().data() + std::size_t(s.rowsSent) * rowBytes);
        s.rowsSent += rows;
        sent += std::size_t(rows) * rowBytes;
        if (s.rowsSent < tex->getPixelsHigh()) continue;
        const unsigned name = s.name;
        strips_.erase(strips_.begin());
        uploaded(tex, name);
    }
}

bool GlRenderer::finishStrips(Texture2D* tex) {
    auto it = std::find_if(strips_.begin(), strips_.end(), [&](const Strips& s) { return s.texture == tex; });
    if (it == strips_.end()) return false;
    // Moved to the front, so that its rows are the ones sent.
    std::rotate(strips_.begin(), it, it + 1);
    Strips& s = strips_.front();
    const std::size_t rowBytes = std::size_t(tex->getPixelsWide()) * 4;
    sendStrips(std::size_t(tex->getPixelsHigh() - s.rowsSent) * rowBytes);
    return true;
}

void GlRenderer::prepare(unsigned texture, BlendMode blend, int vertices) {
    bool sameState = texture == batchTexture_ && blend == batchBlend_;
    if (!vertices_.empty() && (!sameState || vertices_.size() + std::size_t(vertices) > kMaxBatchVertices))
        flush();
    if (vertices_.empty()) {
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
}

void GlRenderer::pushVertex(const Vertex& v) {
    vertices_.push_back(
        {v.x, v.y, v.u, v.v, premultiply(v.r, v.a), premultiply(v.g, v.a), premultiply(v.b, v.a), v.a});
}

void GlRenderer::drawQuad(Texture2D* tex, const Quad& q, BlendMode blend) {
    if (capturing_) {
        Captured c;
        c.texture = tex;
        c.vertices = {q.bl, q.br, q.tl, q.tr};
        c.quad = true;
        captured_.push_back(std::move(c));
        return;
    }
    drawQuadNow(tex, q, blend);
}

bool GlRenderer::culled(const Quad& q) const {
    if (!(design_.width > 0 && design_.height > 0)) return false;  // no frame begun: nothing to cull against
    const Rect visible = clips_.empty() ? designRect() : clips_.back().visible;
    const float x0 = std::min({q.bl.x, q.br.x, q.tl.x, q.tr.x}),
                x1 = std::max({q.bl.x, q.br.x, q.tl.x, q.tr.x});
    const float y0 = std::min({q.bl.y, q.br.y, q.tl.y, q.tr.y}),
                y1 = std::max({q.bl.y, q.br.y, q.tl.y, q.tr.y});
    // Touching an edge covers no pixel centre either.
    return x1 <= visible.getMinX() || x0 >= visible.getMaxX() || y1 <= visible.getMinY() ||
           y0 >= visible.getMaxY();
}

void GlRenderer::drawQuadNow(Texture2D* tex, const Quad& q, BlendMode blend) {
    if (culled(q)) {
        ++current_.culledQuads;
        return;
    }
    prepare(textureHandle(tex), blend, 4);
    auto base = uint16_t(vertices_.size());
    pushVertex(q.bl);
    pushVertex(q.br);
    pushVertex(q.tl);
    pushVertex(q.tr);
    const uint16_t idx[6] = {base,
                             uint16_t(base + 1),
                             uint16_t(base + 2),
                             uint16_t(base + 3),
                             uint16_t(base + 2),
                             uint16_t(base + 1)};
    indices_.insert(indices_.end(), idx, idx + 6);
    ++batchQuads_;
}

void GlRenderer::drawTriangles(const Vertex* v, int count, BlendMode blend) {
    if (!v || count < 3) return;
    count -= count % 3;
    if (capturing_) {
        Captured c;
        c.vertices.assign(v, v + count);
        captured_.push_back(std::move(c));
        return;
    }
    drawTrianglesNow(v, count, blend);
}

void GlRenderer::drawTrianglesNow(const Vertex* v, int count, BlendMode blend) {
    // Long runs are split on triangle boundaries to fit the index range.
    for (int start = 0; start < count;) {
        int n = count - start;
        if (n > int(kMaxBatchVertices)) n = int(kMaxBatchVertices) - int(kMaxBatchVertices) % 3;
        prepare(white_, blend, n);
        auto base = uint16_t(vertices_.size());
        for (int i = 0; i < n; ++i) {
            Vertex w = v[start + i];
            w.u = w.v = 0.5f;
            pushVertex(w);
            indices_.push_back(uint16_t(base + i));
        }
        batchTriangles_ += n / 3;
        start += n;
    }
}

void GlRenderer::applyBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            break;
        case BlendMode::Premultiplied:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
}

void GlRenderer::flush() {
    if (vertices_.empty()) return;
    SubmitTimer timer(current_.submitSeconds);
    Program& p = *program_;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.uMvp, 1, GL_FALSE, mvp_);
    glUniform1i(p.uSampler, 0);
    if (p.uThreshold >= 0) glUniform1f(p.uThreshold, clips_.empty() ? 0.0f : clips_.back().alphaThreshold);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    applyBlend(batchBlend_);

    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(GpuVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    if (batchTriangles_ == 0) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    } else {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint16_t)), indices_.data(),
                     GL_STREAM_DRAW);
    }
    // Attribute offsets into the bound buffer travel as pointers in GLES2.
    // NOLINTBEGIN(performance-no-int-to-ptr)
    const auto stride = GLsizei(sizeof(GpuVertex));
    glEnableVertexAttribArray(GLuint(p.aPos));
    glVertexAttribPointer(GLuint(p.aPos), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, x)));
    glEnableVertexAttribArray(GLuint(p.aTex));
    glVertexAttribPointer(GLuint(p.aTex), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, u)));
    glEnableVertexAttribArray(GLuint(p.aColor));
    glVertexAttribPointer(GLuint(p.aColor), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, r)));
    // NOLINTEND(performance-no-int-to-ptr)
    glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_SHORT, nullptr);

    ++current_.drawCalls;
    current_.quads += batchQuads_;
    current_.triangles += batchTriangles_;
    vertices_.clear();
    indices_.clear();
    batchQuads_ = batchTriangles_ = 0;
}

}  // namespace eng
