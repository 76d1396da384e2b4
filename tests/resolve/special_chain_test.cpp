// Specials caught by other specials' effects: waves, bombs blasting twice,
// universal pieces choosing colours, and what sweeps do to boxes, ice and nets.
//
// Every board fires a horizontal blaster along row 0: the drag (1,0) -> (0,0)
// puts "4H" beside two 4s, a plain line that sets the blaster off. Boards are
// closed to refill, so a cleared piece stays hidden for good.
#include <functional>
#include <map>
#include <sstream>

#include "resolve/MoveLoopFixture.h"

namespace {

std::string board(std::map<std::pair<int, int>, std::string> over) {
    over.emplace(std::make_pair(0, 0), "3");
    over.emplace(std::make_pair(0, 1), "4");
    over.emplace(std::make_pair(0, 2), "4");
    over.emplace(std::make_pair(1, 0), "4H");
    std::ostringstream out;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            auto it = over.find({r, c});
            out << (it != over.end() ? it->second : std::to_string((r + 2 * c) % 4)) << (c < 4 ? " " : "");
        }
        out << "\n";
    }
    return out.str();
}

// First frame (counted from the drag) at which each original piece was hidden.
struct Timeline {
    std::map<std::pair<int, int>, int> hiddenAt;
    std::map<std::pair<int, int>, SpriteEx*> originals;
    int bombCues = 0;
    bool hidden(int r, int c) const { return hiddenAt.count({r, c}) > 0; }
};

Timeline fireRowZero(LevelHarness& h, const std::function<void(int)>& eachFrame = nullptr) {
    Timeline t;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (SpriteEx* s = h.pieceAt(r, c)) t.originals[{r, c}] = s;
    const std::size_t cuesBefore = playedCues().size();
    h.drag(1, 0, 0, 0);
    for (int frame = 0; frame < 60 * 20; ++frame) {
        for (auto& [cell, s] : t.originals)
            if (!s->isVisible() && !t.hiddenAt.count(cell)) t.hiddenAt[cell] = frame;
        if (eachFrame) eachFrame(frame);
        if (frame > 30 && h.isIdle()) break;
        eng::Headless::step();
    }
    std::vector<std::string> cues = playedCues();
    cues.erase(cues.begin(), cues.begin() + long(cuesBefore));
    t.bombCues = countOf(cues, "sound/010.mp3");
    return t;
}

}  // namespace

TEST(SpecialChain, NextWaveStartsWhenTheFirstBeamsReachTheEdge) {
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions("chain_wave", LevelPlan{}, board({{{0, 4}, "5V"}})))) << h.error();
    GameScene* g = h.scene();
    // The row beam starts at the blaster's cell, (0, 0), and travels to the farther edge.
    const float x = g->boardOriginX + 26;
    const float width = eng::Director::getInstance()->getVisibleSize().width;
    const float travel = std::max(width - x, x) * g->lineStepTime / 52;
    Timeline t = fireRowZero(h);
    ASSERT_TRUE(t.hidden(0, 3) && t.hidden(3, 4)) << h.boardString();
    const float gap = float(t.hiddenAt[std::make_pair(3, 4)] - t.hiddenAt[std::make_pair(0, 3)]) / 60.0f;
    EXPECT_NEAR(gap, travel, 2.5f / 60) << "the column under the caught blaster goes one beam later";
    EXPECT_FALSE(t.hidden(3, 3)) << "nothing else is reached";
}

TEST(SpecialChain, BombCaughtByALineBlastsTwiceWhereItStands) {
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions("chain_bomb", LevelPlan{}, board({{{0, 4}, "5B"}})))) << h.error();
    SpriteEx* bomb = h.pieceAt(0, 4);
    Timeline t = fireRowZero(h);
    EXPECT_EQ(t.bombCues, 2);
    // First blast round (0, 4): rows 0..1, columns 3..4. The bomb then falls into
    // (1, 4), and its second blast reaches row 2 in columns 3..4, not row 3.
    EXPECT_TRUE(t.hidden(1, 3) && t.hidden(1, 4));
    EXPECT_TRUE(t.hidden(2, 3) && t.hidden(2, 4)) << h.boardString();
    EXPECT_GT(t.hiddenAt[std::make_pair(2, 4)], t.hiddenAt[std::make_pair(1, 4)])
        << "the second blast comes a pass later";
    EXPECT_FALSE(t.hidden(3, 3) || t.hidden(3, 4)) << h.boardString();
    EXPECT_FALSE(bomb->isVisible()) << "the bomb goes with its second blast";
}

TEST(SpecialChain, UniversalPiecesCaughtInOneWavePickDifferentColours) {
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions("chain_universal", LevelPlan{}, board({{{0, 3}, "U"}, {{0, 4}, "U"}}))))
        << h.error();
    SpriteEx* u1 = h.pieceAt(0, 3);
    SpriteEx* u2 = h.pieceAt(0, 4);
    // Colours of the rows below the swept row, by cell, before anything moves.
    std::map<std::pair<int, int>, int> colourAt;
    for (int r = 1; r < 5; ++r)
        for (int c = 0; c < 5; ++c) colourAt[{r, c}] = h.pieceAt(r, c)->getType() % 6;
    Timeline t = fireRowZero(h);
    const int a = u1->getUniversialWhich(), b = u2->getUniversialWhich();
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    for (auto& [cell, colour] : colourAt) {
        if (cell == std::make_pair(1, 0)) continue;  // the blaster that moved up
        if (colour == a || colour == b) {
            EXPECT_TRUE(t.hidden(cell.first, cell.second))
                << "(" << cell.first << "," << cell.second << ") colour " << colour;
        }
    }
}

struct SweepCase {
    const char* name;
    LevelPlan plan;
    std::map<std::pair<int, int>, std::string> tokens;
    std::function<void(LevelHarness&)> check;
};

class SweptObstacles : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweptObstacles, AreHitOnceWhereTheBeamPasses) {
    const SweepCase& k = GetParam();
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions(std::string("sweep_") + k.name, k.plan, board(k.tokens)))) << h.error();
    fireRowZero(h);
    k.check(h);
}

namespace {

LevelPlan withSpec(const std::function<void(LevelPlan&)>& f) {
    LevelPlan s;
    f(s);
    return s;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Sweeps, SweptObstacles,
                         ::testing::Values(SweepCase{"BoxInTheRow",
                                                     withSpec([](LevelPlan& s) {
                                                         s.boxes2 = cells({{0, 4}});
                                                     }),
                                                     {{{0, 4}, "?"}},
                                                     [](LevelHarness& h) {
                                                         ASSERT_TRUE(h.obstacleAt(0, 4));
                                                         EXPECT_EQ(h.obstacleAt(0, 4)->getbarrierLifeSef(),
                                                                   1);
                                                     }},
                                           SweepCase{"BoxUnderTheRow",
                                                     withSpec([](LevelPlan& s) {
                                                         s.boxes3 = cells({{1, 3}});
                                                     }),
                                                     {{{1, 3}, "?"}},
                                                     [](LevelHarness& h) {
                                                         ASSERT_TRUE(h.obstacleAt(1, 3));
                                                         EXPECT_EQ(h.obstacleAt(1, 3)->getbarrierLifeSef(),
                                                                   2);
                                                     }},
                                           SweepCase{"IceInTheRow",
                                                     withSpec([](LevelPlan& s) {
                                                         s.ice2 = cells({{0, 3}});
                                                     }),
                                                     {},
                                                     [](LevelHarness& h) {
                                                         // The swept cell was refilled by nothing (closed
                                                         // board): the sheet stays with one layer.
                                                         ASSERT_TRUE(h.iceAt(0, 3));
                                                         EXPECT_EQ(h.iceAt(0, 3)->geticeLifeSef(), 0);
                                                     }},
                                           SweepCase{"NetInTheRow",
                                                     withSpec([](LevelPlan& s) {
                                                         s.nets = cells({{0, 4}});
                                                     }),
                                                     {{{0, 4}, "1"}},
                                                     [](LevelHarness& h) {
                                                         EXPECT_FALSE(h.obstacleAt(0, 4)) << h.boardString();
                                                         SpriteEx* freed = h.pieceAt(0, 4);
                                                         ASSERT_TRUE(freed) << h.boardString();
                                                         EXPECT_TRUE(freed->isVisible());
                                                         EXPECT_FALSE(freed->getBothBarrAndCustom());
                                                         EXPECT_EQ(freed->getType(), 1);
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UniversalBeam, FreesNettedFruitsOfItsColour) {
    LevelPlan plan;
    plan.nets = cells({{4, 4}});
    std::ostringstream layout;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            std::string t = std::to_string((r + 2 * c) % 4);
            if (r == 2 && c == 2) t = "U";
            if (r == 2 && c == 3) t = "1";
            if (r == 4 && c == 4) t = "1";
            layout << t << (c < 4 ? " " : "");
        }
        layout << "\n";
    }
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions("beam_net", plan, layout.str()))) << h.error();
    const int scoreBefore = h.session().score();
    h.drag(2, 2, 2, 3);
    h.stepUntilIdle();
    EXPECT_FALSE(h.obstacleAt(4, 4));
    SpriteEx* freed = h.pieceAt(4, 4);
    ASSERT_TRUE(freed) << h.boardString();
    EXPECT_TRUE(freed->isVisible());
    EXPECT_EQ(freed->getType(), 1);
    EXPECT_GE(h.session().score() - scoreBefore, 200) << "the net is worth 200";
}

TEST(SpecialChain, TwoCaughtBombsBlastTwiceEachAndLeaveTheBoardAtRest) {
    // Both bombs blast in the same frame, then again at the next pass; every
    // shake must end with the board back where it was.
    LevelHarness h;
    ASSERT_TRUE(
        h.start(levelOptions("chain_two_bombs", LevelPlan{}, board({{{0, 3}, "5B"}, {{0, 4}, "4B"}}))))
        << h.error();
    eng::Node* board = h.scene()->getChildByTag(-111);  // the board's clipping, which shakes
    eng::Node* batch = h.scene()->boardBatch;
    const eng::Vec2 rest = board->getPosition(), batchRest = batch->getPosition();
    Timeline t = fireRowZero(h);
    EXPECT_EQ(t.bombCues, 4);
    EXPECT_FLOAT_EQ(board->getPositionX(), rest.x);
    EXPECT_FLOAT_EQ(board->getPositionY(), rest.y);
    EXPECT_EQ(batch->getPosition(), batchRest);
}

// The second blast (here the one of a bomb caught by the row's sweep, once it
// has fallen into (1, 4)) catches the vertical blaster at (2, 3), which must
// fire down its column rather than vanish with the blast.
TEST(SpecialChain, SpecialCaughtByASecondBlastFires) {
    LevelHarness h;
    ASSERT_TRUE(
        h.start(levelOptions("chain_second_blast", LevelPlan{}, board({{{0, 4}, "5B"}, {{2, 3}, "4V"}}))))
        << h.error();
    SpriteEx* blaster = h.pieceAt(2, 3);
    Timeline t = fireRowZero(h);
    EXPECT_EQ(t.bombCues, 2);
    EXPECT_FALSE(blaster->isVisible());
    EXPECT_TRUE(t.hidden(3, 3) && t.hidden(4, 3)) << "its column is swept\n" << h.boardString();
    EXPECT_GE(t.hiddenAt[std::make_pair(3, 3)], t.hiddenAt[std::make_pair(2, 3)]);
}

// The beams fly to the screen's edges, but show only over the board; the
// board shakes with its clip, so no row is cut off while it shakes.
TEST(SpecialChain, EffectsStayInsideTheBoard) {
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions("chain_clip", LevelPlan{}, board({{{0, 4}, "5B"}, {{2, 3}, "4V"}}))))
        << h.error();
    GameScene* g = h.scene();
    // Seen at a world point: visible, and inside every clip above it.
    auto seenAt = [](eng::Node* n, const eng::Vec2& world) {
        for (eng::Node* a = n; a; a = a->getParent()) {
            if (!a->isVisible()) return false;
            auto* clip = dynamic_cast<eng::ClippingNode*>(a);
            if (clip && !clip->isPointVisible(world)) return false;
        }
        return true;
    };
    const float top = g->boardOriginY + 26, bottom = top - 52 * 5;
    int beamsSeen = 0, beamsOutside = 0, shakeFrames = 0;
    eng::Node* batch = g->boardBatch;
    std::vector<eng::Node*> beams;
    std::function<void(eng::Node*)> collect = [&](eng::Node* n) {
        auto* s = dynamic_cast<eng::Sprite*>(n);
        if (s && s->getSpriteFrame() && s->getSpriteFrame()->getName() == "effectPicHV.png")
            beams.push_back(n);
        for (eng::Node* c : n->getChildren()) collect(c);
    };
    fireRowZero(h, [&](int) {
        beams.clear();
        collect(g);
        for (eng::Node* b : beams) {
            const eng::Vec2 w = b->getParent()->convertToWorldSpace(b->getPosition());
            if (!seenAt(b, w)) continue;
            ++beamsSeen;
            if (w.y > top + 1 || w.y < bottom - 1) ++beamsOutside;
        }
        if (g->getChildByTag(-111)->getPosition() != eng::Vec2()) ++shakeFrames;
        for (int c = 0; c < 5; ++c) {
            SpriteEx* p = h.pieceAt(4, c);
            if (!p || !p->isVisible() || p->getPosition() != g->cellReferencePoint(4, c)) continue;
            const eng::Vec2 nearBottom = batch->convertToWorldSpace(p->getPosition() + eng::Vec2(0, 3));
            EXPECT_TRUE(seenAt(p, nearBottom)) << "bottom row cut off at column " << c;
        }
    });
    EXPECT_GT(beamsSeen, 0);
    EXPECT_EQ(beamsOutside, 0) << "beams seen over the bars";
    EXPECT_GT(shakeFrames, 0);
}

TEST(SpecialChain, UniversalPieceWithNoColourLeftDoesNothing) {
    // Among juice boxes the only candidate colour is the 3 that the drag moved
    // down: the first universal piece takes it, the second finds none.
    std::ostringstream layout;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            std::string t = "J1";
            if (r == 0) t = std::vector<std::string>{"3", "4", "4", "U", "U"}[c];
            if (r == 1 && c == 0) t = "4H";
            layout << t << (c < 4 ? " " : "");
        }
        layout << "\n";
    }
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions("chain_no_colour", LevelPlan{}, layout.str()))) << h.error();
    SpriteEx* u1 = h.pieceAt(0, 3);
    SpriteEx* u2 = h.pieceAt(0, 4);
    SpriteEx* three = h.pieceAt(0, 0);
    Timeline t = fireRowZero(h);
    EXPECT_EQ(u1->getUniversialWhich(), 3);
    EXPECT_EQ(u2->getUniversialWhich(), -1);
    EXPECT_FALSE(three->isVisible());
}

TEST(SpecialChain, ASecondSweepOfTheSameRowClearsButShowsNoBeam) {
    // The caught "5H" sweeps row 0 again in the next wave: its halves stay hidden.
    LevelHarness h;
    ASSERT_TRUE(h.start(levelOptions("chain_unseen", LevelPlan{}, board({{{0, 4}, "5H"}})))) << h.error();
    GameScene* g = h.scene();
    std::map<eng::Node*, bool> halves;  // half -> ever shown
    Timeline t = fireRowZero(h, [&](int) {
        eng::Node* clip = g->getChildByTag(-132);
        eng::Node* batch = clip ? clip->getChildByTag(-114) : nullptr;
        if (!batch) return;
        for (eng::Node* n : batch->getChildren()) halves[n] |= n->isVisible();
    });
    int shown = 0;
    for (auto& [n, v] : halves) shown += v;
    EXPECT_EQ(halves.size(), 4u);
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(t.hidden(0, 4)) << "the second blaster is cleared by its own sweep";
}
