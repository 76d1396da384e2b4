// Action timing, running counts and mutation from inside action callbacks.
#include <cmath>

#include "core_fixture.h"

using namespace eng;
using coretest::CoreTest;

namespace {

// One frame of the headless engine. The frame numbers expected below fit 1/60 s: 0.05 s takes 3
// frames and 0.1 s takes 6.
constexpr float kF = Headless::kStep;

// Logs call-backs as "name@frame". The test raises frame before each main loop pass, so the first
// frame is 1.
struct Recorder {
    int frame = 0;
    std::vector<std::string> events;
    // The frame is read when the call-back fires, not when it is made. The action keeps a pointer
    // to this recorder, which must therefore outlive it.
    CallFunc* mark(const std::string& name) {
        return CallFunc::create([this, name] { events.push_back(name + "@" + std::to_string(frame)); });
    }
};

// One row of the timing table. The action is built by a function, so it is made only when the case
// runs and is tied to that run's recorder. Each entry of dts is the length of one frame, and
// expected is compared in order.
struct TimingCase {
    const char* name;
    std::function<Action*(Recorder&)> make;
    std::vector<float> dts;
    std::vector<std::string> expected;
};

// The cases mostly ask for a few frames more than the action needs, so that a call-back firing
// twice or late would show up.
std::vector<float> frames(int n, float dt = kF) {
    return std::vector<float>(std::size_t(n), dt);
}

const std::vector<TimingCase>& timingCases() {
    static const std::vector<TimingCase> cases = {
        {"move, delay, call-back fires where 0.2 s has passed",
         [](Recorder& r) {
             return Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), DelayTime::create(0.1f),
                                     r.mark("cb"));
         },
         frames(15),
         {"cb@12"}},
        {"one long frame runs the whole sequence in order",
         [](Recorder& r) {
             // The first frame of 1 s covers the full 0.2 s, so both marks fall in frame 1, still
             // in their order; the second frame must add nothing.
             return Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), r.mark("a"), DelayTime::create(0.1f),
                                     r.mark("b"));
         },
         {1.0f, kF},
         {"a@1", "b@1"}},
        {"instant parts of a zero-length sequence run in order in one frame",
         [](Recorder& r) { return Sequence::create(r.mark("a"), r.mark("b"), r.mark("c")); },
         frames(3),
         {"a@1", "b@1", "c@1"}},
        {"a frame jumping into the middle finishes the earlier part first",
         [](Recorder& r) {
             // After 0.25 s the first delay (0.1 s) is over, so a fires at once. b is due at 0.1 +
             // 0.3 = 0.4 s and fires when the second frame reaches 0.5 s.
             return Sequence::create(DelayTime::create(0.1f), r.mark("a"), DelayTime::create(0.3f),
                                     r.mark("b"));
         },
         {0.25f, 0.25f},
         {"a@1", "b@2"}},
        {"spawn pads its shorter part",
         [](Recorder& r) {
             // The move ends at 0.1 s but the spawn lasts as long as its longer part, 0.2 s. So
             // end comes at frame 12, not 6, and after x, which closes the spawn.
             return Sequence::create(Spawn::create(MoveBy::create(0.1f, Vec2(5, 0)),
                                                   Sequence::create(DelayTime::create(0.2f), r.mark("x"))),
                                     r.mark("end"));
         },
         frames(14),
         {"x@12", "end@12"}},
        {"an instant part inside a spawn fires once, at once",
         [](Recorder& r) { return Spawn::create(r.mark("now"), DelayTime::create(0.1f)); },
         frames(10),
         {"now@1"}},
        {"repeat runs each cycle's call-back once",
         [](Recorder& r) {
             // Each cycle takes 3 frames, giving 3, 6 and 9. Twelve frames leave room for a fourth
             // cycle, which must not come.
             return Repeat::create(Sequence::create(DelayTime::create(0.05f), r.mark("r")), 3);
         },
         frames(12),
         {"r@3", "r@6", "r@9"}},
        {"repeat caught up by one long frame",
         [](Recorder& r) {
             return Repeat::create(Sequence::create(DelayTime::create(0.05f), r.mark("r")), 3);
         },
         {1.0f, 1.0f},
         {"r@1", "r@1", "r@1"}},
        {"repeat of an instant action",
         [](Recorder& r) { return Repeat::create(r.mark("i"), 2); },
         frames(2),
         {"i@1", "i@1"}},
        {"repeat forever carries the overshoot",
         [](Recorder& r) {
             // Elapsed time is 0.375, 0.75, 1.125 and 1.5 s, with a cycle ending every 0.25 s: one
             // in frame 1, two in frame 2 (0.5 and 0.75), one in frame 3 and two in frame 4.
             // Dropping the leftover 0.125 s would lose call-backs. These fractions are exact in
             // binary, so no rounding shifts a boundary.
             return RepeatForever::create(Sequence::create(DelayTime::create(0.25f), r.mark("f")));
         },
         {0.375f, 0.375f, 0.375f, 0.375f},
         {"f@1", "f@2", "f@2", "f@3", "f@4", "f@4"}},
        {"a trailing nullptr ends the list",
         [](Recorder& r) {
             return Sequence::create(r.mark("a"), Spawn::create(r.mark("b"), nullptr), nullptr);
         },
         frames(2),
         {"a@1", "b@1"}},
        {"zero-length delay completes on its first step",
         [](Recorder& r) { return Sequence::create(DelayTime::create(0), r.mark("z")); },
         frames(3),
         {"z@1"}},
        {"an eased sequence still calls back once at the end",
         [](Recorder& r) {
             return EaseSineOut::create(Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), r.mark("e")));
         },
         frames(10),
         {"e@6"}},
        {"an overshooting ease reaches an instant part early, and runs it once",
         [](Recorder& r) {
             // A back ease passes 1 before its time is up. Over 6 frames it stands near 0.96 at
             // frame 2 and 1.09 at frame 3, so the sequence reaches its end there. It then swings
             // back towards 1, and the mark must not fire again.
             return EaseBackOut::create(Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), r.mark("e")));
         },
         frames(10),
         {"e@3"}},
    };
    return cases;
}

}  // namespace

TEST_F(CoreTest, ActionTimingTable) {
    for (const TimingCase& c : timingCases()) {
        SCOPED_TRACE(c.name);
        Recorder rec;
        Node* n = addNode();
        n->runAction(c.make(rec));
        // The main loop is called directly, as a case may use frames of any length.
        for (float dt : c.dts) {
            ++rec.frame;
            Director::getInstance()->mainLoop(dt);
        }
        EXPECT_EQ(rec.events, c.expected);
        // Also stops what is still running, such as the endless repeat: its call-backs point to
        // rec, which is gone after this pass.
        n->removeFromParent();
    }
}

TEST_F(CoreTest, LongFrameLeavesEveryPartAtItsEnd) {
    Node* n = addNode();
    std::vector<Vec2> seen;
    // Notes the position at the moment each call-back runs, so a move skipped or left short within
    // the one long frame would show.
    auto note = [&] { seen.push_back(n->getPosition()); };
    n->runAction(Sequence::create(MoveTo::create(0.1f, Vec2(10, 0)), CallFunc::create(note),
                                  MoveTo::create(0.1f, Vec2(10, 20)), CallFunc::create(note)));
    Director::getInstance()->mainLoop(0.5f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], Vec2(10, 0));
    EXPECT_EQ(seen[1], Vec2(10, 20));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(CoreTest, MoveToLandsExactlyAndCountDrops) {
    Node* n = addNode();
    // These values have no exact float form, so start plus difference could miss the target by a
    // rounding error. The check for exact equality after frame 6 asks for the target itself.
    n->setPosition(3.3f, 7.7f);
    n->runAction(MoveTo::create(0.1f, Vec2(52.5f, 312.25f)));
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    Headless::step(5);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_NE(n->getPosition(), Vec2(52.5f, 312.25f));
    Headless::step(1);
    EXPECT_EQ(n->getPosition(), Vec2(52.5f, 312.25f));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(CoreTest, EasesAtHalfTime) {
    struct EaseCase {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        // The share of the way covered at half time. For rate 2, ease in gives 0.5 squared = 0.25
        // and ease out the square root of 0.5, about 0.71.
        float expectedHalf;
    };
    const float kPi = 3.14159265f;
    const std::vector<EaseCase> cases = {
        {"sine in", [](ActionInterval* a) { return EaseSineIn::create(a); }, 1 - std::cos(kPi / 4)},
        {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); }, std::sin(kPi / 4)},
        {"sine in-out", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.5f},
        {"ease in 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.25f},
        {"ease out 2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, std::sqrt(0.5f)},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        n->runAction(c.wrap(MoveTo::create(1.0f, Vec2(100, 0))));
        Director::getInstance()->mainLoop(0.5f);
        EXPECT_NEAR(n->getPositionX(), 100 * c.expectedHalf, 0.01f);
        Director::getInstance()->mainLoop(0.5f);
        // Exact, unlike the half-way check: every ease has to end on its target without a
        // remainder.
        EXPECT_EQ(n->getPositionX(), 100.0f);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        n->removeFromParent();
    }
}

TEST_F(CoreTest, ReversesUndoTheirByActions) {
    Node* n = addNode();
    n->setPosition(10, 10);
    n->setScale(2);
    n->setRotation(30);
    auto* move = MoveBy::create(0.1f, Vec2(40, -20));
    auto* scale = ScaleBy::create(0.1f, 4);
    auto* rot = RotateBy::create(0.1f, 90);
    auto* bez = BezierBy::create(0.1f, BezierConfig{Vec2(30, 30), Vec2(0, 50), Vec2(30, 50)});
    // The first spawn brings the scale to 2 x 4 = 8 and the rotation to 30 + 90 = 120; the second
    // has to bring all of it back to the start.
    n->runAction(
        Sequence::create(Spawn::create(move, scale, rot, bez),
                         Spawn::create(move->reverse(), scale->reverse(), rot->reverse(), bez->reverse())));
    // A sequence has a reverse only when every part has one.
    EXPECT_NE(Sequence::create(move, CallFunc::create([] {}))->reverse(), nullptr);
    // A MoveTo knows only its target, not where it came from, so it has no reverse, and one such
    // part is enough to leave the whole sequence without one.
    EXPECT_EQ(Sequence::create(move, MoveTo::create(1, Vec2()))->reverse(), nullptr);
    // The two spawns take 12 frames together; the thirteenth is spare.
    Headless::step(13);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 10, 1e-3);
    EXPECT_NEAR(n->getScale(), 2, 1e-5);
    EXPECT_NEAR(n->getRotation(), 30, 1e-4);
}

TEST_F(CoreTest, PathsPassThroughTheirPoints) {
    Node* n = addNode();
    n->setPosition(5, 5);
    // Three points make two equal spans, so half of the 1 s falls on the second point.
    std::vector<Vec2> pts = {Vec2(0, 0), Vec2(100, 0), Vec2(100, 100)};
    n->runAction(CatmullRomTo::create(1.0f, pts));
    Director::getInstance()->mainLoop(0.5f);  // the middle point at half time
    EXPECT_NEAR(n->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 0, 1e-3);
    Director::getInstance()->mainLoop(0.5f);
    EXPECT_EQ(n->getPosition(), Vec2(100, 100));

    Node* b = addNode();
    b->setPosition(10, 10);
    // The first point of the config is where the curve ends; the other two only bend it and are
    // not passed through.
    b->runAction(BezierTo::create(0.5f, BezierConfig{Vec2(50, 10), Vec2(10, 60), Vec2(50, 60)}));
    Director::getInstance()->mainLoop(0.5f);
    EXPECT_NEAR(b->getPositionX(), 50, 1e-4);
    EXPECT_NEAR(b->getPositionY(), 10, 1e-4);
}

TEST_F(CoreTest, StopByTagAndRunningCount) {
    Node* n = addNode();
    // Returns the action so that it can be tagged and run in one expression.
    auto tagged = [](Action* a, int tag) {
        a->setTag(tag);
        return a;
    };
    n->runAction(tagged(MoveBy::create(1, Vec2(1, 0)), 7));
    n->runAction(tagged(RotateBy::create(1, 10), 7));
    n->runAction(tagged(RepeatForever::create(ScaleBy::create(0.1f, 1.1f)), 9));
    EXPECT_EQ(n->getNumberOfRunningActions(), 3u);
    EXPECT_NE(n->getActionByTag(9), nullptr);

    n->stopActionByTag(7);  // the first of the two with the tag
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
    EXPECT_NE(n->getActionByTag(7), nullptr);
    n->stopAllActionsByTag(7);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(n->getActionByTag(7), nullptr);

    // 100 frames are well over 1 s, so an action that could end would have ended.
    Headless::step(100);  // repeat forever is never done
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Director::getInstance()->getActionManager()->totalRunningActions(), 0u);
}

TEST_F(CoreTest, BlinkStoppedEarlyRestoresVisibility) {
    Node* n = addNode();
    auto* blink = Blink::create(1.0f, 4);
    n->runAction(blink);
    // Four blinks in 1 s take 0.25 s each, hidden for the first half. Six frames make 0.1 s,
    // inside the first 0.125 s.
    Headless::step(6);  // part-way through an "off" phase
    EXPECT_FALSE(n->isVisible());
    n->stopAction(blink);
    EXPECT_TRUE(n->isVisible());
}

TEST_F(CoreTest, ActionsOfANodeOutsideTheSceneWaitForItToEnter) {
    Node* n = Node::create();
    // The node has no parent yet, and the frames below drain the autorelease pool: without this
    // reference it would be freed before it is added.
    n->retain();
    n->runAction(MoveTo::create(0.1f, Vec2(50, 0)));
    Headless::step(10);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    scene->addChild(n);
    // Exactly the 6 frames the move needs: the ten frames spent outside the scene must not count
    // towards it.
    Headless::step(6);
    EXPECT_EQ(n->getPosition(), Vec2(50, 0));
    n->release();
}

// --- mutation from inside callbacks (run under ASan: a use after free fails)

TEST_F(CoreTest, NodeRemovesItselfFromItsOwnActionCallback) {
    std::vector<std::string> trace;
    auto* n = coretest::TraceNode::create(&trace, "n");
    scene->addChild(n);
    bool after = false;
    n->runAction(Sequence::create(DelayTime::create(0.05f), CallFuncN::create([](Node* self) {
                                      self->removeFromParent();
                                      // still alive until the action pass ends
                                      self->setPosition(1, 1);
                                  }),
                                  CallFunc::create([&] { after = true; })));
    n->runAction(MoveBy::create(1, Vec2(100, 0)));  // a sibling action stopped by the cleanup
    Headless::step(3);
    // Removing the node stops the rest of the sequence too, so the part after the call-back must
    // not run. The trace shows the node destroyed by the end of that same step, once its exit
    // calls are done.
    EXPECT_FALSE(after);
    EXPECT_EQ(trace, (std::vector<std::string>{"n.enter", "n.didFinish", "n.exitStart", "n.exit", "n.dtor"}));
    EXPECT_EQ(Director::getInstance()->getActionManager()->totalRunningActions(), 0u);
}

TEST_F(CoreTest, RemoveSelfAndStopInsideCallbacks) {
    Node* a = addNode();
    Node* b = addNode();
    bool bLater = false;
    a->runAction(Sequence::create(MoveBy::create(0.05f, Vec2(5, 0)), RemoveSelf::create()));
    // A call-back stopping every action of its own node, inside a spawn.
    b->runAction(
        Spawn::create(Sequence::create(DelayTime::create(0.05f),
                                       CallFuncN::create([](Node* self) { self->stopAllActions(); })),
                      Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { bLater = true; }))));
    // The stop comes at frame 3 and bLater would be set at frame 6, so ten frames are enough to
    // show that the second branch of the spawn was cut off as well.
    Headless::step(10);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0], b);
    EXPECT_FALSE(bLater);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
}

TEST_F(CoreTest, CallbackStartingAnActionOnItsNode) {
    Node* n = addNode();
    // The delay is one frame long, so the call-back starts the new move during the action pass of
    // frame 1. The move must wait for the next frame and then take its full two.
    n->runAction(Sequence::create(DelayTime::create(kF), CallFuncN::create([](Node* self) {
                                      self->runAction(MoveBy::create(2 * Headless::kStep, Vec2(10, 0)));
                                  })));
    Headless::step(1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);  // the new move, not yet stepped
    EXPECT_EQ(n->getPositionX(), 0);
    Headless::step(2);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-4);
}

// --- actions driving other node types

TEST_F(CoreTest, AnimateShowsFramesInTurnAndRestores) {
    // No texture is needed: the frames are told apart by pointer.
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(SpriteFrame::createWithTexture(nullptr, Rect(float(i) * 10, 0, 10, 10)));
    SpriteFrame* original = SpriteFrame::createWithTexture(nullptr, Rect(0, 0, 20, 20));
    Sprite* sprite = Sprite::createWithSpriteFrame(original);
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    Animation* anim = Animation::createWithSpriteFrames(frames, 0.05f);
    anim->setRestoreOriginalFrame(true);
    anim->retain();  // used again below, after the pool has drained
    sprite->runAction(Animate::create(anim));
    std::vector<SpriteFrame*> seen;
    for (int f = 1; f <= 9; ++f) {
        Headless::step();
        // Each picture stays for 0.05 s, or 3 frames, so a new one appears at frames 1, 4 and 7.
        // The animation ends at frame 9, which puts the original back.
        if (f == 1 || f == 4 || f == 7) seen.push_back(sprite->getSpriteFrame());
    }
    EXPECT_EQ(seen, frames);
    EXPECT_EQ(sprite->getSpriteFrame(), original);  // restored when done
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);

    // On a plain node it does nothing and still ends.
    Node* plain = addNode();
    plain->runAction(Animate::create(anim));
    Headless::step(10);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
    anim->release();
}

TEST_F(CoreTest, ProgressActionsDriveTheTimer) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create());
    ASSERT_NE(bar, nullptr);
    scene->addChild(bar);
    bar->setPercentage(20);
    bar->runAction(ProgressTo::create(0.1f, 80));
    Headless::step(3);
    EXPECT_NEAR(bar->getPercentage(), 50, 1e-3);
    Headless::step(3);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 80);
    // The reverse runs from 100 down to 0 and sets its own start, so the 80 left by the action
    // before does not matter.
    bar->runAction(ProgressFromTo::create(0.1f, 0, 100)->reverse());
    Headless::step(6);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
}

TEST_F(CoreTest, TweenTintAndFadeReachTheirEnds) {
    Node* n = addNode();
    std::vector<float> ts;
    n->runAction(Spawn::create(ActionTween::create(0.05f,
                                                   [&](Node* target, float t) {
                                                       EXPECT_EQ(target, n);
                                                       ts.push_back(t);
                                                   }),
                               TintTo::create(0.05f, 10, 20, 30), FadeTo::create(0.05f, 7)));
    // One frame more than the 0.05 s needs: the tween must be called 3 times, the last with
    // exactly 1, and not again in the fourth frame.
    Headless::step(4);
    ASSERT_EQ(ts.size(), 3u);
    EXPECT_EQ(ts.back(), 1.0f);
    EXPECT_EQ(n->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(n->getOpacity(), 7);
}

TEST_F(CoreTest, TargetsStepInTheOrderTheyGotActionsNotByAddress) {
    std::vector<Node*> nodes;
    for (int i = 0; i < 6; ++i) nodes.push_back(addNode());
    std::vector<int> order;
    // An order that is neither that of creation nor its reverse, so stepping by age or by address
    // would be noticed. The call-backs run in the step, not when the actions are started.
    for (int i : {4, 1, 5, 0, 3, 2})
        nodes[std::size_t(i)]->runAction(CallFunc::create([&order, i] { order.push_back(i); }));
    Headless::step();
    EXPECT_EQ(order, (std::vector<int>{4, 1, 5, 0, 3, 2}));
}
