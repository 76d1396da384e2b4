// Finding a child by tag through the node's index must give exactly what a
// scan of the children in draw order gives: the game's determinism depends on
// which of several children sharing a tag is found first.
#include <random>

#include "core_fixture.h"

using namespace eng;
using coretest::CoreTest;

namespace {

Node* scanFor(const Node* parent, int tag) {
    for (Node* c : parent->getChildren())
        if (c->getTag() == tag) return c;
    return nullptr;
}

// Every tag in use (and some not) finds what the scan finds.
::testing::AssertionResult agreesWithScan(const Node* parent, int step) {
    for (int tag = -2; tag <= 9; ++tag) {
        if (parent->getChildByTag(tag) != scanFor(parent, tag))
            return ::testing::AssertionFailure() << "tag " << tag << " after step " << step;
    }
    return ::testing::AssertionSuccess();
}

// On exit, removes one sibling and retags another, as a game callback may.
struct Meddler : Node {
    int victimTag = 0, retagFrom = 0, retagTo = 0;
    std::vector<bool>* agreed = nullptr;
    bool exiting = false;  // a sibling's exit must not remove this one a second time
    void onExit() override {
        exiting = true;
        if (Node* p = getParent()) {
            auto* v = static_cast<Meddler*>(p->getChildByTag(victimTag));
            if (v && !v->exiting) v->removeFromParent();
            if (Node* r = p->getChildByTag(retagFrom); r && r != this) r->setTag(retagTo);
            agreed->push_back(bool(agreesWithScan(p, -1)));
        }
        Node::onExit();
    }
};

}  // namespace

TEST_F(CoreTest, TagIndexAgreesWithChildOrderThroughEveryChange) {
    Node* p = addNode();
    std::mt19937 rng(7);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    for (int i = 0; i < 30; ++i) p->addChild(Node::create(), pick(4) - 1, pick(8));
    ASSERT_TRUE(agreesWithScan(p, 0));  // builds the index
    for (int step = 1; step <= 3000; ++step) {
        const std::vector<Node*>& kids = p->getChildren();
        Node* some = kids.empty() ? nullptr : kids[std::size_t(pick(int(kids.size())))];
        switch (pick(7)) {
            case 0:
            case 1:
                p->addChild(Node::create(), pick(4) - 1, pick(8));
                break;
            case 2:
                if (some) p->removeChild(some);
                break;
            case 3:
                p->removeChildByTag(pick(8));
                break;
            case 4:
                if (some) some->setLocalZOrder(pick(4) - 1);  // re-arrives: may now come after its twins
                break;
            case 5:
                if (some) some->setTag(pick(9) - 1);
                break;
            case 6:
                if (step % 500 == 0) p->removeAllChildren();
                break;
        }
        ASSERT_TRUE(agreesWithScan(p, step));
    }
}

TEST_F(CoreTest, TagIndexStaysTrueWhenCallbacksChangeSiblingsDuringRemoval) {
    Node* p = addNode();
    std::vector<bool> agreed;
    for (int i = 0; i < 24; ++i) {
        auto* m = new Meddler();
        m->autorelease();
        m->victimTag = (i * 5) % 8;
        m->retagFrom = (i + 3) % 8;
        m->retagTo = (i * 3) % 9;
        m->agreed = &agreed;
        p->addChild(m, i % 3, i % 8);
    }
    ASSERT_TRUE(agreesWithScan(p, 0));
    // Removal of a single child, then of all: each exit removes and retags.
    p->removeChild(p->getChildByTag(2));
    EXPECT_TRUE(agreesWithScan(p, 1));
    p->removeAllChildren();
    EXPECT_EQ(p->getChildrenCount(), 0u);
    EXPECT_EQ(p->getChildByTag(2), nullptr);
    ASSERT_FALSE(agreed.empty());
    for (bool a : agreed) EXPECT_TRUE(a);
}
