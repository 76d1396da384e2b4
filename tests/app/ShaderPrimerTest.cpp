// The shader primer: a worker's own context draws the warm-up while the main
// context goes on drawing, and the main renderer's warm-up waits for it.
#include <SDL.h>

#include "RenderFixture.h"
#include "platform/sdl/ShaderPrimer.h"

using namespace rendertest;

namespace {

// Long enough for 48 cold compiles under the sanitizers on a loaded machine.
constexpr Uint32 kPrimerTimeoutMs = 120000;

bool waitFor(const eng::ShaderPrimer& p) {
    const Uint32 begun = SDL_GetTicks();
    while (!p.isDone() && SDL_GetTicks() - begun < kPrimerTimeoutMs) SDL_Delay(1);
    return p.isDone();
}

}  // namespace

TEST_F(RenderTest, PrimerWarmsOnItsOwnContextWhileTheMainOneDrawsAndItsWarmUpWaits) {
    // A fresh renderer, as the game has at its start, held as the game holds it.
    renderer().reset();
    renderer().reset(eng::GlRenderer::create());
    ASSERT_TRUE(renderer());
    eng::GlRenderer* r = renderer().get();
    r->setWarmUpHeld(true);
    std::unique_ptr<eng::ShaderPrimer> primer = eng::ShaderPrimer::start(*window());
    ASSERT_TRUE(primer) << "a second context on the offscreen driver";

    // The main context is current again at once and draws while the worker runs.
    eng::Node* root = eng::Node::create();
    root->addChild(quad(solid(200, 40, 10, 255), 0, 0, kW, kH));
    for (int frame = 0; frame < 3; ++frame) {
        const Picture p = draw(root);
        EXPECT_TRUE(near(p.at(240, 360), {200, 40, 10})) << "frame " << frame;
        EXPECT_EQ(stats().warmUpDraws, 0) << "held: frame " << frame;
    }
    EXPECT_TRUE(r->isWarmingUp());

    ASSERT_TRUE(waitFor(*primer));
    EXPECT_TRUE(primer->isPrimed()) << "the worker drew every combination";
    primer.reset();

    // Released, the frames' own warm-up goes on to its end.
    r->setWarmUpHeld(false);
    int frames = 0;
    while (r->isWarmingUp() && frames < 600) {
        EXPECT_TRUE(near(draw(root).at(240, 360), {200, 40, 10})) << "frame " << frames;
        ++frames;
    }
    EXPECT_FALSE(r->isWarmingUp());

    // The primer's renderer left the main one's texture hooks in place: a
    // picture still goes to the GPU as it loads, not at its first draw.
    eng::installSdlImageDecoder();
    eng::FileUtils::getInstance()->setPackageRoot(PT_ASSETS_DIR);
    eng::Texture2D* file = eng::TextureCache::getInstance()->addImage("gamescene/TopBg.png");
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->hasPixels()) << "uploaded as it loaded";
    eng::Node* top = eng::Node::create();
    top->addChild(quad(file, 0, 0, kW, kH / 2));
    draw(top);
    EXPECT_EQ(stats().lateUploads, 0);
    eng::TextureCache::getInstance()->removeAllTextures();
    eng::AutoreleasePool::getInstance()->clear();
}
