// The shared widgets: digit widths, number and time labels, buttons, rolling
// digits and the shake, on the headless engine with the real sprite sheets.
#include <gtest/gtest.h>

#include "board/Button.h"
#include "board/DigitPictures.h"
#include "board/Language.h"
#include "platform/Counter.h"
#include "platform/Engine.h"
#include "platform/Headless.h"
#include "platform/ScreenShake.h"

namespace {

// Tests shared widgets by building them, tapping or stepping the engine, and reading back frames,
// positions and child counts. The fixture starts a headless engine for each test, loads two sprite
// sheets and runs an empty scene, and it empties the caches and takes the engine down afterwards.
// Time passes only when a test steps the engine, so anything animated needs a step before its
// result is checked. Expected label positions come from getNumW, whose own table is checked first
// without the fixture.
class Widgets : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Headless::Options o;
        o.designHeight = 720;
        o.packageRoot = PT_ASSETS_DIR;
        eng::Headless::setUp(o);
        eng::setLogQuiet(true);
        auto* cache = eng::SpriteFrameCache::getInstance();
        // A failed ASSERT here ends SetUp before the scene exists. gtest then skips the test body
        // but still runs TearDown.
        ASSERT_TRUE(cache->addSpriteFramesWithFile("fruit.plist"));
        ASSERT_TRUE(cache->addSpriteFramesWithFile("levelFuit.plist"));
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        eng::Headless::step();
    }
    // The sheets' frames and the textures are dropped while the engine is still up, so the next
    // SetUp loads them again and no test depends on what an earlier one left cached. The log is
    // turned back on last.
    void TearDown() override {
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::Headless::tearDown();
        eng::setLogQuiet(false);
    }
    // World point at the middle of a node's content.
    static eng::Vec2 middleOf(eng::Node* n) {
        const eng::Size s = n->getContentSize();
        return n->convertToWorldSpace(eng::Vec2(s.width * 0.5f, s.height * 0.5f));
    }
    // Assigned in SetUp once the sheets have loaded, and already the running scene when a test
    // body starts, so nodes added to it can be tapped and animated.
    eng::Scene* scene = nullptr;
};

// A plain TEST, since the width lookup needs neither engine nor sheets. An unknown code, an empty
// one, one of two letters, or a digit outside 0 to 9 gives width 0 and no error.
TEST(DigitWidths, TableAndOutOfRange) {
    struct Case {
        int digit;
        const char* code;
        int width;
    };
    const Case cases[] = {
        {0, "B", 25}, {1, "B", 17}, {9, "B", 24}, {4, "Q", 18}, {3, "L", 18}, {0, "C", 14},
        {1, "C", 10}, {9, "Y", 10}, {1, "Y", 5},  {2, "T", 13}, {4, "D", 19}, {9, "E", 18},
        {1, "E", 11}, {5, "A", 0},  {5, "", 0},   {5, "BB", 0}, {-1, "B", 0}, {10, "B", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getNumW(c.digit, c.code), c.width) << c.digit << " in \"" << c.code << "\"";
    }
}

// What a label shows: its own frame is the first digit, the others are
// children placed at the running sum of the widths.
TEST_F(Widgets, NumberLabelsSplitIntoDigits) {
    struct Case {
        int number;
        std::vector<std::string> frames;
        float width;
    };
    // Widths are sums over the digits drawn: 10 is 17 + 25 = 42, and 999999 is 6 * 24 = 144.
    // Numbers outside 0 to 999999 are drawn as the nearest end of that range.
    const Case cases[] = {
        {0, {"B0.png"}, 25},
        {10, {"B1.png", "B0.png"}, 42},
        {999999, {"B9.png", "B9.png", "B9.png", "B9.png", "B9.png", "B9.png"}, 144},
        {1234567, {"B9.png", "B9.png", "B9.png", "B9.png", "B9.png", "B9.png"}, 144},  // clamped
        {-3, {"B0.png"}, 25},                                                          // clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Language* l = Language::createWithSprite(c.number, "B");
        ASSERT_NE(l, nullptr);
        // Clamping touches the picture only: for 1234567 the label shows six nines, yet getLastNum
        // still gives 1234567.
        EXPECT_EQ(l->getLastNum(), c.number);
        EXPECT_FLOAT_EQ(l->getWidth(), c.width);
        ASSERT_EQ(l->getChildrenCount() + 1, c.frames.size());
        EXPECT_EQ(l->getSpriteFrame()->getName(), c.frames[0]);
        // The character after the code letter in a frame name is the digit, so "B1.png" gives 1.
        // The first child starts where the label's own digit ends: for 10 that is x = 17.
        float x = float(getNumW(c.frames[0][1] - '0', "B"));
        for (std::size_t i = 1; i < c.frames.size(); ++i) {
            auto* d = dynamic_cast<eng::Sprite*>(l->getChildren()[i - 1]);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->getSpriteFrame()->getName(), c.frames[i]);
            EXPECT_FLOAT_EQ(d->getPositionX(), x);
            x += float(getNumW(c.frames[i][1] - '0', "B"));
        }
    }
    EXPECT_EQ(Language::createWithSprite(5, "A"), nullptr);  // no "A5.png"
}

TEST_F(Widgets, CentredLabelStaysCentredAsItGrows) {
    Language* l = Language::createWithSprite(9, "B");
    ASSERT_NE(l, nullptr);
    scene->addChild(l);
    l->setPositonSef(eng::Vec2(100, 50));
    // The anchor is the middle of the left edge, so centring sets x to the centre less half the
    // width: 100 - 12 = 88 for a 9 that is 24 wide.
    EXPECT_FLOAT_EQ(l->getPositionX(), 100 - 24 * 0.5f);
    EXPECT_EQ(l->getAnchorPoint(), eng::Vec2(0, 0.5f));

    ASSERT_TRUE(l->setTextForPicture28(10, "B", false));
    // From 24 to 42 wide the label grows by 18, so its left edge goes from 88 to 79.
    EXPECT_FLOAT_EQ(l->getPositionX(), 100 - 42 * 0.5f);  // left by half the growth
    EXPECT_FLOAT_EQ(l->getPositionY(), 50);
    EXPECT_EQ(l->getChildrenCount(), 1u);

    // Same width (17 + 25 = 17 + 25): the label is not moved again.
    l->setPosition(7, 8);
    ASSERT_TRUE(l->setTextForPicture28(14, "B", false));
    EXPECT_EQ(l->getPosition(), eng::Vec2(7, 8));
    ASSERT_TRUE(l->setTextForPicture28(3, "B", false));
    // The label was moved to x = 7 by hand, yet it lands on 88. A change of width places it from
    // the centre it remembers, not by shifting the current x, which would give 7 + 9 = 16.
    EXPECT_FLOAT_EQ(l->getPositionX(), 100 - 24 * 0.5f);
    EXPECT_EQ(l->getChildrenCount(), 0u);

    // A label never centred keeps the place it was given.
    Language* plain = Language::createWithSprite(9, "B");
    plain->setPosition(30, 40);
    // The text grows from one digit to four, which would shift a centred label.
    plain->setTextForPicture28(1000, "B", false);
    EXPECT_EQ(plain->getPosition(), eng::Vec2(30, 40));
}

TEST_F(Widgets, TimeTexts) {
    struct Child {
        std::string frame;
        float x;
    };
    struct Case {
        const char* code;
        float width;
        std::vector<Child> children;
    };
    // The label itself shows the leading 3, so the children are the other four characters. In C
    // the separator advances x by 8, from 27 to 35. In L it advances nothing, so it and the next
    // digit both sit at 36.
    const Case cases[] = {
        {"C", 63, {{"C0.png", 13}, {"mao.png", 27}, {"C0.png", 35}, {"C0.png", 49}}},
        {"L", 72, {{"L0.png", 18}, {"mao.png", 36}, {"L0.png", 36}, {"L0.png", 54}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Language* l = Language::createWithSpriteString("30:00", c.code);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->getText(), "30:00");
        EXPECT_FLOAT_EQ(l->getWidth(), c.width);
        EXPECT_EQ(l->getSpriteFrame()->getName(), std::string(c.code) + "3.png");
        ASSERT_EQ(l->getChildrenCount(), c.children.size());
        for (std::size_t i = 0; i < c.children.size(); ++i) {
            auto* s = dynamic_cast<eng::Sprite*>(l->getChildren()[i]);
            EXPECT_EQ(s->getSpriteFrame()->getName(), c.children[i].frame);
            EXPECT_FLOAT_EQ(s->getPositionX(), c.children[i].x);
        }
    }
    // A countdown update keeps one set of children; a malformed text changes nothing.
    Language* l = Language::createWithSpriteString("30:00", "C");
    ASSERT_TRUE(l->setTextForPictureString("29:59", "C", false));
    EXPECT_EQ(l->getChildrenCount(), 4u);
    // Only two digits, a colon and two digits are accepted. The list covers a text too short, a
    // wrong separator, letters, a text too long and an empty one.
    for (const char* bad : {"3:00", "30-00", "ab:cd", "300:00", ""}) {
        EXPECT_FALSE(l->setTextForPictureString(bad, "C", false)) << bad;
    }
    // A refused text must leave both the stored text and the drawn digits as they were, so the
    // check comes after all the bad ones.
    EXPECT_EQ(l->getText(), "29:59");
    EXPECT_EQ(l->getChildrenCount(), 4u);
    EXPECT_EQ(Language::createWithSpriteString("", "C"), nullptr);
}

TEST_F(Widgets, LabelTapRunsItsCallbackWhenEnabled) {
    Language* l = Language::createWithSprite(25, "B");
    scene->addChild(l);
    l->setPositonSef(eng::Vec2(200, 300));
    int taps = 0;
    l->setCallback([&](Language*) { ++taps; });
    eng::Headless::tap(middleOf(l));
    eng::Headless::tap(eng::Vec2(10, 10));  // a miss
    EXPECT_EQ(taps, 1);
    l->setEnabled(false);
    eng::Headless::tap(middleOf(l));
    EXPECT_EQ(taps, 1);
    EXPECT_FLOAT_EQ(l->getScale(), 1.0f);

    // A disabled label over a button lets the button have the tap.
    Button* b = Button::createWithSpriteFrame("Pause.png");
    ASSERT_NE(b, nullptr);
    scene->addChild(b);
    b->setPosition(middleOf(l));
    l->removeFromParentAndCleanup(false);
    l->retain();
    scene->addChild(l, 1);
    l->release();
    int presses = 0;
    b->setCallback([&](Button*) { ++presses; });
    eng::Headless::tap(middleOf(l));
    // The button calls back only after its press animation, so time has to pass before counting.
    eng::Headless::stepSeconds(0.3f);
    EXPECT_EQ(presses, 1);
}

TEST_F(Widgets, ButtonFiresOncePerPress) {
    Button* b = Button::createWithSpriteFrame("Pause.png");
    ASSERT_NE(b, nullptr);
    scene->addChild(b);
    b->setPosition(240, 360);
    EXPECT_EQ(b->getType(), -1);
    EXPECT_FALSE(b->getclickHav());
    int presses = 0;
    Button* seen = nullptr;
    b->setCallback([&](Button* which) {
        ++presses;
        seen = which;
    });
    // The silent backend records the effects it is asked to play, which lets the test count click
    // sounds.
    auto* audio = dynamic_cast<eng::SilentAudioBackend*>(eng::SimpleAudioEngine::getInstance()->getBackend());
    ASSERT_NE(audio, nullptr);

    eng::Headless::tap(middleOf(b));
    EXPECT_EQ(presses, 0);  // the callback waits for the press animation
    eng::Headless::step(3);
    eng::Headless::tap(middleOf(b));  // refused: still pressed
    eng::Headless::stepSeconds(0.3f);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(seen, b);
    EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
    // Two taps but one sound: the refused tap is silent as well as without a callback.
    EXPECT_EQ(std::count(audio->playedEffects.begin(), audio->playedEffects.end(), "sound/003.mp3"), 1);

    eng::Headless::tap(middleOf(b));
    eng::Headless::stepSeconds(0.3f);
    EXPECT_EQ(presses, 2);

    eng::Headless::tap(eng::Vec2(5, 5));  // a miss
    b->setEnabled(false);
    eng::Headless::tap(middleOf(b));
    // The wait matters although no press is expected: a press wrongly accepted would call back
    // late, and an immediate check would miss it.
    eng::Headless::stepSeconds(0.3f);
    EXPECT_EQ(presses, 2);

    EXPECT_EQ(Button::createWithSpriteFrame("NoSuchButton.png"), nullptr);
}

TEST_F(Widgets, NumberOnAButtonIsDrawnOnce) {
    struct Case {
        int number;
        bool centred;
        float heightShare;
    };
    // Centred numbers sit at half the button's height. Otherwise the cases expect 0.65 for 7 and
    // 125 but 0.6 for 20.
    const Case cases[] = {{7, true, 0.5f}, {7, false, 0.65f}, {20, false, 0.6f}, {125, false, 0.65f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Button* b = Button::createWithSpriteFrame("Pause.png");
        b->setTextForPicture(c.number, "E", c.centred);
        eng::Sprite* first = b->getNumberSprite();
        ASSERT_NE(first, nullptr);
        const std::vector<int> digits = splitDigits(c.number);
        float w = 0;
        for (int d : digits) w += float(getNumW(d, "E"));
        const eng::Size s = b->getContentSize();
        // The sprite's x is the left edge of the whole number, so half the summed digit widths is
        // taken from the button's middle.
        EXPECT_FLOAT_EQ(first->getPositionX(), s.width * 0.5f - w * 0.5f);
        EXPECT_FLOAT_EQ(first->getPositionY(), c.heightShare * s.height);
        EXPECT_EQ(first->getChildrenCount(), digits.size() - 1);
        // Setting a second number must reuse the same sprite. A new one beside it would leave the
        // old digits showing underneath.
        b->setTextForPicture(99, "E", true);
        EXPECT_EQ(b->getNumberSprite(), first);
        EXPECT_EQ(b->getChildrenCount(), 1u);
    }
}

TEST_F(Widgets, CounterRollsToTheNewDigit) {
    std::vector<eng::Sprite*> digits;
    for (int d = 0; d < 10; ++d)
        digits.push_back(eng::Sprite::createWithSpriteFrameName(digitFrameName("Y", d)));
    Counter* c = Counter::create(digits, 3);
    ASSERT_NE(c, nullptr);
    scene->addChild(c);
    const float h = digits[0]->getContentSize().height;
    EXPECT_EQ(c->getDigit(), 3);
    // The strip moves down by one digit height per digit, so digit 3 rests at -3 * h.
    EXPECT_FLOAT_EQ(c->getStrip()->getPositionY(), -3 * h);

    c->setDigit(7);
    // getDigit gives the target at once, while the strip is still rolling towards it.
    EXPECT_EQ(c->getDigit(), 7);
    eng::Headless::stepSeconds(0.25f);
    c->setDigit(1);  // interrupts the roll to 7
    eng::Headless::stepSeconds(0.6f);
    // The strip must stop at 1, with nothing left over from the interrupted roll to 7.
    EXPECT_FLOAT_EQ(c->getStrip()->getPositionY(), -1 * h);
    // Values outside 0 to 9 are ignored, so the digit stays 1.
    c->setDigit(10);
    c->setDigit(-1);
    EXPECT_EQ(c->getDigit(), 1);

    // A counter needs all ten pictures; with nine, create returns null.
    digits.pop_back();
    EXPECT_EQ(Counter::create(digits, 0), nullptr);
}

TEST_F(Widgets, ShakeStaysWithinItsStrengthAndPutsTheTargetBack) {
    eng::Node* n = eng::Node::create();
    scene->addChild(n);
    n->setPosition(100, 200);
    // Half a second long, at most 4 sideways and 2 up or down, which are the bounds checked on
    // each frame.
    ScreenShake* shake = ScreenShake::createWithStrength(0.5f, 4, 2);
    ASSERT_NE(shake, nullptr);
    n->runAction(shake);
    bool moved = false;
    for (int i = 0; i < 25; ++i) {
        eng::Headless::step();
        const eng::Vec2 p = n->getPosition();
        EXPECT_LE(std::fabs(p.x - 100), 4.0f);
        EXPECT_LE(std::fabs(p.y - 200), 2.0f);
        // Gathered over all the frames, so a single frame with no offset does not fail the test.
        moved = moved || p != eng::Vec2(100, 200);
    }
    EXPECT_TRUE(moved);
    // Runs past the end of the shake, after which the target must be exactly at its starting
    // point, not merely near it.
    eng::Headless::stepSeconds(0.2f);
    EXPECT_EQ(n->getPosition(), eng::Vec2(100, 200));

    // One strength given to create serves both axes, and reverse negates each, so 5 becomes -5.
    // The clone keeps the sign and the duration.
    ScreenShake* back = ScreenShake::create(0.3f, 5)->reverse();
    EXPECT_FLOAT_EQ(back->getStrengthX(), -5);
    EXPECT_FLOAT_EQ(back->getStrengthY(), -5);
    ScreenShake* copy = back->clone();
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.3f);
    EXPECT_FLOAT_EQ(copy->getStrengthX(), -5);
}

}  // namespace
