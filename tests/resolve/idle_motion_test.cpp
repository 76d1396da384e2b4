// The motion a board at rest shows (the specials' glint, the hint's ripple)
// must never make the board busy: the busy check gates every move.
#include "board/Tags.h"
#include "kit/SessionView.h"
#include "resolve/MoveLoopFixture.h"

namespace {

// Steps one frame at a time for the given seconds; true when `seen` held on
// some frame. The board must stay idle on every one of them.
template <class F>
bool idleWhile(GameScene* g, float seconds, F seen) {
    bool any = false;
    for (int i = 0; i < int(seconds * 60); ++i) {
        eng::Headless::step();
        EXPECT_FALSE(session(g).busy()) << "frame " << i;
        any = any || seen();
    }
    return any;
}

}  // namespace

TEST(IdleMotion, ASpecialGlintsWhileIdleAndLosesItWhenItTurnsPlain) {
    LevelHarness h;
    const std::string board = fillerBoard({{".", ".", ".", ".", "."},
                                           {".", "0H", ".", ".", "."},
                                           {".", ".", ".", ".", "."},
                                           {".", ".", ".", ".", "."},
                                           {".", ".", ".", ".", "."}});
    ASSERT_TRUE(h.start(levelOptions("glint", LevelPlan{}, board))) << h.error();
    GameScene* g = h.scene();
    SpriteEx* special = h.pieceAt(1, 1);
    ASSERT_NE(special, nullptr);
    eng::Node* glint = special->getChildByTag(tags::kGlint);
    ASSERT_NE(glint, nullptr) << "a special made by the board setup glints";
    // The gravity's idle test counts the piece's own actions: the shimmer only.
    EXPECT_EQ(special->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(idleWhile(g, 3.0f, [&] { return glint->isVisible() && glint->getOpacity() > 128; }))
        << "the glint never showed in a cycle";

    // As a cascade turns a special back into a fruit: only the shimmer stops.
    special->stopActionByTag(tags::kShimmerAction);
    EXPECT_FALSE(idleWhile(g, 3.0f, [&] { return glint->isVisible(); })) << "a plain fruit kept its glint";
    EXPECT_EQ(h.pieceAt(1, 1)->getChildByTag(tags::kGlint), glint) << "one glint per piece, reused";
}

TEST(IdleMotion, TheHintRipplesOutOfItsMarkerWithoutMakingTheBoardBusy) {
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions("ripple", LevelPlan{}, ""))) << h.error();
    GameScene* g = h.scene();
    eng::Node* marker = g->boardBatch->getChildByTag(tags::kHintMarkers[0]);
    ASSERT_NE(marker, nullptr);
    float widest = 0;
    idleWhile(g, 7.5f, [&] {
        eng::Node* ripple = marker->getChildByTag(tags::kHintRipple);
        if (ripple && marker->isVisible() && ripple->getOpacity() > 40)
            widest = std::max(widest, ripple->getScale());
        return false;
    });
    EXPECT_GT(widest, 1.3f) << "no visible ripple grew out of the marker";
}
