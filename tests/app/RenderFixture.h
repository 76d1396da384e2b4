// An offscreen window with the GL renderer, shared by the renderer tests,
// and a small helper to draw a node tree and read the picture back.
// Tests skip (with the reason) when the machine has no offscreen EGL.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Headless.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlImage.h"
#include "platform/sdl/SdlWindow.h"

namespace rendertest {

constexpr int kW = 480, kH = 720;

struct Picture {
    std::vector<uint8_t> rgba;  // top row first
    // Colour at a design point (origin bottom-left).
    std::array<int, 3> at(float x, float y) const {
        int px = int(x), py = kH - 1 - int(y);
        const uint8_t* p = &rgba[(std::size_t(py) * kW + std::size_t(px)) * 4];
        return {p[0], p[1], p[2]};
    }
};

class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        eng::SdlWindow::Options o;
        o.offscreen = true;
        o.width = kW;
        o.height = kH;
        if (!window()) window() = eng::SdlWindow::open(o).release();
        if (window()) renderer().reset(eng::GlRenderer::create());
    }
    static void TearDownTestSuite() {
        eng::Headless::tearDown();
        renderer().reset();
        // The window stays open to the end of the process: closing it unloads
        // Mesa's driver, and the leak checker can then no longer tell the
        // driver's own leaks (suppressed by library name) from ours.
    }
    void SetUp() override {
        if (!renderer()) GTEST_SKIP() << "no offscreen OpenGL ES 2 context (SDL offscreen driver + EGL)";
        eng::Headless::Options o;
        eng::Headless::setUp(o);
    }
    void TearDown() override { eng::Headless::tearDown(); }

    // Never closed: see TearDownTestSuite.
    static eng::SdlWindow*& window() {
        static eng::SdlWindow* w = nullptr;
        return w;
    }
    static std::unique_ptr<eng::GlRenderer>& renderer() {
        static std::unique_ptr<eng::GlRenderer> r;
        return r;
    }

    Picture draw(eng::Node* root) {
        eng::GlRenderer* r = renderer().get();
        r->beginFrame(eng::PixelRect{0, 0, kW, kH}, eng::Size(kW, kH));
        root->visit(r, eng::AffineTransform::identity(), true);
        r->endFrame();
        return Picture{eng::readFramebuffer(eng::PixelRect{0, 0, kW, kH})};
    }
    const eng::RenderStats& stats() const { return renderer()->getLastFrameStats(); }

    // A w x h texture of one premultiplied colour.
    static eng::Texture2D* solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a, int w = 8, int h = 8,
                                 const std::string& name = "solid") {
        std::vector<uint8_t> px(std::size_t(w) * h * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = r;
            px[i + 1] = g;
            px[i + 2] = b;
            px[i + 3] = a;
        }
        return eng::Texture2D::createWithData(w, h, std::move(px), name);
    }
    // A sprite of the texture covering [x, x+w] x [y, y+h] in design points.
    static eng::Sprite* quad(eng::Texture2D* tex, float x, float y, float w, float h) {
        eng::Sprite* s = eng::Sprite::createWithTexture(tex);
        s->setAnchorPoint(eng::Vec2(0, 0));
        s->setPosition(x, y);
        s->setScaleX(w / tex->getContentSize().width);
        s->setScaleY(h / tex->getContentSize().height);
        return s;
    }
};

// Channels within tol of the expectation.
inline ::testing::AssertionResult near(const std::array<int, 3>& got, const std::array<int, 3>& want,
                                       int tol = 3) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - want[i]) > tol)
            return ::testing::AssertionFailure()
                   << "got (" << got[0] << ", " << got[1] << ", " << got[2] << "), want (" << want[0] << ", "
                   << want[1] << ", " << want[2] << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace rendertest
