// Stencil clipping. Level d (1-based) owns stencil bit d-1. Content at depth
// d passes when every bit up to d matches what its level wants: set for a
// normal clip, clear for an inverted one. So nested and inverted clips
// combine with one glStencilFunc, and a level's stencil needs no
// intersection with its parents'.
#include <GLES2/gl2.h>

#include "platform/Log.h"
#include "platform/sdl/GlRenderer.h"

namespace eng {

namespace {
constexpr int kStencilLevels = 8;
}

void GlRenderer::applyContentTest() {
    unsigned mask = 0, ref = 0;
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        const Clip& c = clips_[i];
        if (!c.active || c.drawingStencil) continue;
        unsigned bit = 1u << i;
        mask |= bit;
        if (!c.inverted) ref |= bit;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0);
    if (mask == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, GLint(ref), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GlRenderer::beginStencil(float alphaThreshold) {
    flush();
    Clip c;
    c.alphaThreshold = alphaThreshold;
    c.active = clips_.size() < std::size_t(kStencilLevels);
    if (!c.active && !warnedDepth_) {
        log("renderer: clipping nested deeper than %d levels is drawn unclipped", kStencilLevels);
        warnedDepth_ = true;
    }
    clips_.push_back(c);
    if (!c.active) {
        // The stencil's geometry must not show; nothing is written anywhere.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        return;
    }
    GLuint bit = 1u << (clips_.size() - 1);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glClear(GL_STENCIL_BUFFER_BIT);  // only this level's bit: the write mask limits it
    glStencilFunc(GL_ALWAYS, GLint(bit), bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    program_ = alphaThreshold < 1.0f ? &alphaTest_ : &plain_;
}

void GlRenderer::beginClippedContent(bool inverted) {
    flush();
    if (clips_.empty()) {
        log("renderer: clipped content without a stencil");
        return;
    }
    clips_.back().inverted = inverted;
    clips_.back().drawingStencil = false;
    program_ = &plain_;
    applyContentTest();
}

void GlRenderer::endClip() {
    flush();
    if (clips_.empty()) {
        log("renderer: endClip without a clip");
        return;
    }
    clips_.pop_back();
    program_ = &plain_;
    applyContentTest();
}

}  // namespace eng
