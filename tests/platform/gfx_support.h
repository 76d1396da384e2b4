// Shared by the picture-side engine tests: a renderer that records what the
// scene graph sends, and a fixture that runs the headless director on the
// small fixture package (tests/fixtures/platform).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Headless.h"
#include "platform/Renderer.h"

namespace gfxtest {

inline const std::string kPackage = std::string(PT_FIXTURES_DIR) + "/platform";

// Appends one Call per renderer callback in arrival order, so a test can check the sequence as
// well as the content. Each override fills only the fields that belong to its kind and leaves the
// rest at their defaults, so look at kind before reading the others. Blend modes are not recorded.
// Nothing here empties calls, so a second visit with the same recorder adds to the first.
struct RecordingRenderer : eng::Renderer {
    enum class Kind { Quad, Triangles, BeginStencil, BeginContent, EndClip };
    struct Call {
        Kind kind = Kind::Quad;
        eng::Texture2D* texture = nullptr;
        eng::Quad quad{};
        std::vector<eng::Vertex> vertices;
        float threshold = 0;
        bool inverted = false;
    };
    std::vector<Call> calls;

    void drawQuad(eng::Texture2D* tex, const eng::Quad& q, eng::BlendMode) override {
        Call c;
        c.kind = Kind::Quad;
        c.texture = tex;
        c.quad = q;
        calls.push_back(c);
    }
    void drawTriangles(const eng::Vertex* v, int count, eng::BlendMode) override {
        Call c;
        c.kind = Kind::Triangles;
        // Copies the vertices, so the record stays valid after the caller reuses or frees its
        // array.
        c.vertices.assign(v, v + count);
        calls.push_back(c);
    }
    void beginStencil(float t) override {
        Call c;
        c.kind = Kind::BeginStencil;
        c.threshold = t;
        calls.push_back(c);
    }
    void beginClippedContent(bool inv) override {
        Call c;
        c.kind = Kind::BeginContent;
        c.inverted = inv;
        calls.push_back(c);
    }
    void endClip() override {
        Call c;
        c.kind = Kind::EndClip;
        calls.push_back(c);
    }

    std::vector<Kind> kinds() const {
        std::vector<Kind> k;
        for (const Call& c : calls) k.push_back(c.kind);
        return k;
    }
    // Drops triangles and clip markers, so an index here need not match one in calls:
    // BeginStencil, Quad, EndClip gives a single quad at index 0.
    std::vector<eng::Quad> quads() const {
        std::vector<eng::Quad> q;
        for (const Call& c : calls)
            if (c.kind == Kind::Quad) q.push_back(c.quad);
        return q;
    }
};

// Runs a scene on the headless director with the fixture package as root.
class GfxTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Headless::Options o;
        o.designWidth = 480;
        o.designHeight = 720;
        o.packageRoot = kPackage;
        eng::Headless::setUp(o);
        eng::setLogQuiet(true);
        // Zeroed for each test, so a missing asset counted by an earlier one cannot leak into this
        // one's totals.
        eng::resetAssetCounters();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        eng::Headless::step();
    }
    void TearDown() override {
        // The caches are singletons that outlive the fixture object; emptying them keeps one
        // test's frames and textures from reaching the next.
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::Headless::tearDown();
        eng::setLogQuiet(false);
    }
    // SetUp does not call this, so a test that looks up frames by name has to call it first and
    // assert the result.
    bool loadSheet() {
        return eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("tiny_sheet.plist");
    }

    eng::Scene* scene = nullptr;
};

}  // namespace gfxtest
