// Scheduler: intervals, repeats, delays, and changes made from callbacks.
#include "core_fixture.h"

using namespace eng;
using coretest::CoreTest;

namespace {

// The tests schedule callbacks on nodes, advance a known number of frames and compare which
// callbacks ran and when. A headless step is 1/60 s, so intervals translate into frame numbers,
// such as 0.1 s into 6 frames. The table in the first test covers plain timing; the others change
// the schedule from inside callbacks, pause targets or remove nodes. Many callbacks refer to
// locals of the test, so the frames have to run while those are alive.
struct IntervalCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    std::vector<int> firesAt;  // frame numbers
};

}  // namespace

TEST_F(CoreTest, TimerIntervalsRepeatsAndDelays) {
    // The repeat count is the number of calls after the first, and a delay replaces the first
    // interval. Delay 0.2 s, interval 0.1 s and repeat 1 therefore fire at frame 12 and once more
    // at 12 + 6 = 18.
    const std::vector<IntervalCase> cases = {
        {"every frame", 0, REPEAT_FOREVER, 0, 3, {1, 2, 3}},
        {"every 0.1 s", 0.1f, REPEAT_FOREVER, 0, 20, {6, 12, 18}},
        {"repeat 1 means two calls", 0.05f, 1, 0, 20, {3, 6}},
        {"delay then interval", 0.1f, 1, 0.2f, 40, {12, 18}},
        {"once after a delay", 0, 0, 0.25f, 40, {15}},
        {"once next frame", 0, 0, 0, 5, {1}},
    };
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        int frame = 0;
        std::vector<int> fired;
        n->schedule([&](float) { fired.push_back(frame); }, "t", c.interval, c.repeat, c.delay);
        // The callback reads this counter by reference. It is set before the step, so it holds the
        // number of the frame being run.
        for (frame = 1; frame <= c.frames; ++frame) Headless::step();
        EXPECT_EQ(fired, c.firesAt);
        n->removeFromParent();
    }
}

TEST_F(CoreTest, LongFrameFiresATimerOnceAndKeepsTime) {
    Node* n = addNode();
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "sec", 1.0f);
    // Three whole intervals fit into 3.5 s, yet the timer fires once. The 60 calls in the next 60
    // s show that the missed ones are not made up later.
    Director::getInstance()->mainLoop(3.5f);
    EXPECT_EQ(calls, 1);
    calls = 0;
    Headless::stepSeconds(60);  // 1/60 steps add up to whole seconds
    EXPECT_EQ(calls, 60);
}

TEST_F(CoreTest, UnschedulingFromInsideCallbacks) {
    Node* n = addNode();
    std::vector<std::string> calls;
    n->schedule(
        [&](float) {
            calls.push_back("self");
            n->unschedule("self");
        },
        "self", 0);
    n->schedule(
        [&](float) {
            calls.push_back("killer");
            n->unschedule("victim");
        },
        "killer", 0.05f);
    n->schedule([&](float) { calls.push_back("victim"); }, "victim", 0.05f);
    Headless::step(6);
    // killer and victim both fall due at frame 3. killer was scheduled first, so it removes victim
    // before its turn, then fires again at frame 6; self has already removed itself in frame 1.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "killer", "killer"}));
    EXPECT_FALSE(n->isScheduled("self"));
    EXPECT_FALSE(n->isScheduled("victim"));
    EXPECT_TRUE(n->isScheduled("killer"));
}

TEST_F(CoreTest, SchedulingFromInsideACallbackStartsNextFrame) {
    Node* n = addNode();
    std::vector<std::string> calls;
    int frame = 1;
    n->scheduleOnce(
        [&](float) {
            calls.push_back("first@" + std::to_string(frame));
            // An interval of 0 means every frame, but a timer added while timers are being run
            // must wait for the next pass, hence late@2 and not late@1.
            n->schedule([&](float) { calls.push_back("late@" + std::to_string(frame)); }, "late", 0);
        },
        "first", 0);
    for (; frame <= 3; ++frame) Headless::step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first@1", "late@2", "late@3"}));
}

TEST_F(CoreTest, RescheduleOnlyChangesTheInterval) {
    Node* n = addNode();
    std::vector<std::string> calls;
    n->schedule([&](float) { calls.push_back("old"); }, "k", 1.0f);
    n->schedule([&](float) { calls.push_back("new"); }, "k", 0.1f);
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 1u);
    Headless::step(6);
    // A second schedule under a live key keeps the old callback and takes over the interval: 0.1 s
    // is reached at frame 6, and the new function is not called.
    EXPECT_EQ(calls, (std::vector<std::string>{"old"}));
}

TEST_F(CoreTest, UpdateCallbacksRunBeforeTimersAndActions) {
    struct Updating : Node {
        std::vector<std::string>* log = nullptr;
        void update(float) override { log->push_back("update"); }
    };
    auto* n = new Updating();
    n->autorelease();
    std::vector<std::string> order;
    n->log = &order;
    scene->addChild(n);
    // One step long, so that the timer falls due in the same frame as the update and the action.
    // It is registered before the update, which shows that the order depends on the kind of
    // callback.
    n->schedule([&](float) { order.push_back("timer"); }, "t", Headless::kStep);
    n->scheduleUpdate();
    n->runAction(CallFunc::create([&] { order.push_back("action"); }));
    Headless::step();
    EXPECT_EQ(order, (std::vector<std::string>{"update", "timer", "action"}));
}

TEST_F(CoreTest, PausedTargetsDoNotAdvance) {
    Node* n = addNode();
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "t", 0.1f);
    n->pause();
    // Thirty frames would be five intervals. Time spent paused does not count, so after resuming
    // it takes a full 6 frames until the first call.
    Headless::step(30);
    EXPECT_EQ(calls, 0);
    n->resume();
    Headless::step(6);
    EXPECT_EQ(calls, 1);

    // Removing without cleanup pauses; entering again resumes.
    n->retain();
    n->removeFromParentAndCleanup(false);
    Headless::step(30);
    EXPECT_EQ(calls, 1);
    scene->addChild(n);
    n->release();
    Headless::step(6);
    EXPECT_EQ(calls, 2);
}

TEST_F(CoreTest, NodeDestroyedInsideItsOwnTimer) {
    Node* n = addNode();
    int calls = 0;
    n->schedule(
        [&calls, n](float) {
            ++calls;
            n->removeFromParent();  // cleanup unschedules; the timer's node lives until it returns
            n->setTag(3);
        },
        "t", 0);
    Headless::step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 0u);
}

TEST_F(CoreTest, MainThreadFunctionsRunAtTheNextUpdate) {
    Scheduler* s = Director::getInstance()->getScheduler();
    std::vector<int> ran;
    s->performFunctionInMainThread([&] {
        ran.push_back(1);
        // Queued while the queue is being run, so it has to wait for the following update. Running
        // it in the same pass would let a function that queues itself loop forever.
        s->performFunctionInMainThread([&] { ran.push_back(2); });
    });
    EXPECT_TRUE(ran.empty());
    Headless::step();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    Headless::step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(CoreTest, TimerRestartedFromItsOwnCallbackCountsFromZero) {
    Node* n = addNode();
    std::vector<int> fired;
    int frame = 0;
    // The explicit std::function type lets the lambda refer to itself by name.
    std::function<void(float)> hint = [&](float) {
        fired.push_back(frame);
        n->unschedule("hint");
        n->scheduleOnce(hint, "hint", 0.1f);  // a fresh timer, not the dying one
    };
    n->scheduleOnce(hint, "hint", 0.05f);
    for (frame = 1; frame <= 16; ++frame) Headless::step();
    // The first 0.05 s end at frame 3, and each restart then waits a full 0.1 s, or 6 frames: 3,
    // 9, 15. The next call would come at 21, after the loop.
    EXPECT_EQ(fired, (std::vector<int>{3, 9, 15}));
}
