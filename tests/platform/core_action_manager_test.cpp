// The action manager's and scheduler's bookkeeping across frames: stepping
// order after targets drop out, and callbacks into them while they clean up
// (run under ASan: a use after free fails).
#include <memory>

#include "core_fixture.h"

using namespace eng;
using coretest::CoreTest;

namespace {

// An action whose stop() stops a sibling on its node, as a cleanup might.
class StopsSiblingOnStop : public ActionInterval {
public:
    static StopsSiblingOnStop* create(int siblingTag) {
        auto* a = new StopsSiblingOnStop();
        a->initWithDuration(10);
        a->siblingTag_ = siblingTag;
        a->autorelease();
        return a;
    }
    StopsSiblingOnStop* clone() const override { return create(siblingTag_); }
    void stop() override {
        Node* t = target_;
        ActionInterval::stop();
        if (t) t->stopActionByTag(siblingTag_);
    }

private:
    int siblingTag_ = 0;
};

}  // namespace

TEST_F(CoreTest, TargetsThatDropOutAndComeBackStepLast) {
    std::vector<Node*> nodes;
    for (int i = 0; i < 5; ++i) nodes.push_back(addNode());
    std::vector<int> stepped;
    auto tween = [&stepped](int id, float d) {
        return ActionTween::create(d, [&stepped, id](Node*, float) { stepped.push_back(id); });
    };
    // 1 and 3 end on the first frame; the others keep running.
    for (int i = 0; i < 5; ++i) nodes[std::size_t(i)]->runAction(tween(i, i % 2 ? Headless::kStep : 1.0f));
    Headless::step();
    EXPECT_EQ(stepped, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Director::getInstance()->getActionManager()->totalRunningActions(), 3u);

    stepped.clear();
    nodes[3]->runAction(tween(3, 1.0f));
    nodes[1]->runAction(tween(1, 1.0f));
    Headless::step(2);
    EXPECT_EQ(stepped, (std::vector<int>{0, 2, 4, 3, 1, 0, 2, 4, 3, 1}));
}

TEST_F(CoreTest, StopThatStopsASiblingDuringStopAll) {
    Node* n = addNode();
    n->runAction(StopsSiblingOnStop::create(7));
    n->runAction(MoveBy::create(10, Vec2(1, 0)))->setTag(7);
    Node* other = addNode();
    other->runAction(MoveBy::create(10, Vec2(1, 0)));
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    Headless::step();
    EXPECT_EQ(n->getPositionX(), 0);
}

TEST_F(CoreTest, TimerWhoseCaptureUnschedulesAnotherWhenDropped) {
    Node* n = addNode();
    // Destroyed with the first timer's callback, inside the scheduler's purge.
    struct UnscheduleOnDrop {
        Node* node;
        ~UnscheduleOnDrop() { node->unschedule("other"); }
    };
    std::shared_ptr<UnscheduleOnDrop> guard(new UnscheduleOnDrop{n});
    int firstCalls = 0, otherCalls = 0;
    n->schedule([guard, &firstCalls](float) { ++firstCalls; }, "first", 0, 0, 0);  // runs once
    guard.reset();
    n->schedule([&otherCalls](float) { ++otherCalls; }, "other", 0);
    Headless::step(3);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(otherCalls, 1);  // unscheduled when the first timer went, after frame 1
    EXPECT_FALSE(n->isScheduled("other"));
}
