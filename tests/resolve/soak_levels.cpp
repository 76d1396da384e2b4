// Every shipped level played by the bot (support/Bot.h) through real touches,
// from a few fixed clocks. After every move the board must be whole (each
// node on the cell its tag names, one node per cell and layer, nothing left
// animating but shimmers and landing bounces), touches must be back or the
// level over, the score must not drop and no goal count may rise or go below
// zero. A clock played twice must give the same run move for move. Some
// turns first try swaps the game plays back (juice boxes, no line).
//
// A failure prints the simulator command that replays the run up to the
// faulty move.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/BoardHelpers.h"
#include "board/CellAccess.h"
#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "board/Tags.h"
#include "kit/SessionView.h"
#include "platform/Headless.h"
#include "platform/Log.h"
#include "support/Bot.h"
#include "support/LevelHarness.h"

namespace {

constexpr int kMoves = 25;
constexpr int kMoveFrames = 60 * 60;  // a move that is not over in 60 s hangs

std::vector<int> shippedLevels() {
    std::vector<int> out;
    for (int n = 1; n <= 150; ++n)
        if (std::filesystem::exists(std::string(PT_ASSETS_DIR) + "/xml/EraseGame" + std::to_string(n) +
                                    ".xml"))
            out.push_back(n);
    return out;
}

// "" when the board at rest is whole, else what is wrong.
std::string boardFault(LevelHarness& h) {
    GameScene* g = h.scene();
    std::set<int> seen;
    std::ostringstream why;
    for (eng::Node* n : g->boardBatch->getChildren()) {
        const int tag = n->getTag();
        if (tag < 0 || tag >= 300) continue;
        if (!seen.insert(tag).second) {
            why << "two nodes with tag " << tag;
            return why.str();
        }
        auto* p = dynamic_cast<SpriteEx*>(n);
        if (!p) continue;
        const int base = tag % 100;
        if (p->getCol() + p->getRow() * g->maxCol != base || p->getCol() >= g->maxCol ||
            p->getRow() >= g->maxRow) {
            why << "node with tag " << tag << " says row " << p->getRow() << " col " << p->getCol();
            return why.str();
        }
        const eng::Vec2 at = g->cellReferencePoint(p->getRow(), p->getCol());
        if (p->getPositionX() != at.x || p->getPositionY() != at.y) {
            why << "node at tag " << tag << " stands at (" << p->getPositionX() << ", " << p->getPositionY()
                << "), its cell at (" << at.x << ", " << at.y << ")";
            return why.str();
        }
        if (tag < 100 && !p->isVisible()) {
            why << "hidden piece left at tag " << tag;
            return why.str();
        }
        if (!cells::isIdle(p)) {
            why << "node at tag " << tag << " still runs " << p->getNumberOfRunningActions() << " action(s)";
            return why.str();
        }
    }
    if (!g->clearSet.empty()) return "cells left in the clearing set";
    if (!g->universalSet.empty()) return "universal pieces left waiting to fire";
    for (const ARRANGE_FOR& rec : g->effectSet) {
        if (rec.row >= 0 || (rec.piece && rec.piece->isVisible())) return "an effect record left in play";
    }
    return "";
}

// Visible boardBatch nodes outside the three cell layers and the markers:
// effects that should have removed themselves once they played out.
int strayNodes(GameScene* g) {
    int n = 0;
    for (eng::Node* c : g->boardBatch->getChildren()) {
        const int tag = c->getTag();
        if (tag >= 0 && tag < 300) continue;
        if (tag == -602 || tag == -608 || tag == -609 || tag == -610) continue;
        if (c->isVisible()) ++n;
    }
    return n;
}

std::string stateLine(LevelHarness& h) {
    GameScene* g = h.scene();
    std::ostringstream s;
    s << h.boardString() << "\nscore " << session(g).score() << " step " << session(g).left() << " goals";
    for (int k : session(g).goalCounts()) s << ' ' << k;
    return s.str();
}

struct BotRun {
    std::vector<std::string> states;  // after each move
    int combos = 0;                   // moves of rank 3 the game took
};

std::string replay(int level, int seed, const std::vector<std::string>& moves) {
    std::string s = "plumtwist-sim play --level " + std::to_string(level) + " --seed " + std::to_string(seed);
    for (const std::string& m : moves) s += ' ' + m;
    return s;
}

// Steps the move out: true once touches are back or a level dialog is open.
// A board that goes quiet with touches locked and no dialog is given 60 s.
bool settle(LevelHarness& h) {
    for (int waited = 0; waited < kMoveFrames; waited += 180) {
        if (h.stepUntilIdle(kMoveFrames) == Rest::Timeout) return false;
        if (h.isIdle() || h.scene()->getChildByTag(tags::kDialog)) return true;
    }
    return false;
}

BotRun play(int level, int seed) {
    BotRun run;
    LevelHarness h;
    LevelHarness::Options o;
    o.level = level;
    o.clockStart = seed;
    o.keepTutorials = false;  // the bot plays any move; the tutorials have their own tests
    if (!h.start(o)) {
        ADD_FAILURE() << "level " << level << " seed " << seed << ": " << h.error();
        return run;
    }
    GameScene* g = h.scene();
    std::vector<std::string> played;  // every drag, taken or not, for the replay line
    int lastScore = session(g).score();
    std::vector<int> lastGoals = session(g).goalCounts();
    const std::vector<int> firstGoals = lastGoals;
    const int strayAtStart = strayNodes(g);

    for (int turn = 0; turn < kMoves; ++turn) {
        if (!h.isIdle()) break;  // the level ended
        if (g->tipTag1 < 0 || !h.scene()->boardBatch->getChildByTag(g->tipTag1)) {
            ADD_FAILURE() << "idle board without a hinted piece (tip " << g->tipTag1 << ")\n"
                          << h.boardString() << "\n  replay: " << replay(level, seed, played);
            break;
        }
        std::vector<BotMove> moves = botMoves(*g, turn + seed);
        // Every third turn first tries swaps that should be played back.
        if (turn % 3 == 2) {
            const std::vector<BotMove> probes = botProbes(*g, 2);
            moves.insert(moves.begin(), probes.begin(), probes.end());
        }
        // Nothing the bot sees: try the hinted piece with each neighbour.
        const int tr = g->tipTag1 / g->maxCol, tc = g->tipTag1 % g->maxCol;
        const int around[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& d : around) {
            const int r2 = tr + d[0], c2 = tc + d[1];
            if (r2 >= 0 && c2 >= 0 && r2 < g->maxRow && c2 < g->maxCol) moves.push_back({tr, tc, r2, c2, 0});
        }

        bool taken = false;
        for (const BotMove& m : moves) {
            const std::string before = stateLine(h);
            const std::string text = std::to_string(m.row) + "," + std::to_string(m.col) + ">" +
                                     std::to_string(m.row2) + "," + std::to_string(m.col2);
            // Odd turns select by two taps, even ones drag: both input paths.
            if (turn % 2) {
                played.push_back("tap:" + std::to_string(m.row) + "," + std::to_string(m.col));
                played.push_back("tap:" + std::to_string(m.row2) + "," + std::to_string(m.col2));
                h.tap(m.row, m.col);
                h.stepUntilIdle();  // as the simulator does: no frame passes while idle
                h.tap(m.row2, m.col2);
            } else {
                played.push_back(text);
                h.drag(m.row, m.col, m.row2, m.col2);
            }
            if (!settle(h)) {
                ADD_FAILURE() << "move " << text << " never came to rest\n"
                              << h.boardString() << "\n  replay: " << replay(level, seed, played);
                return run;
            }
            if (stateLine(h) == before) continue;  // refused and played back
            taken = true;
            if (m.rank == 3) ++run.combos;
            break;
        }
        if (!taken) {
            ADD_FAILURE() << "no move taken on a board the game says has one\n"
                          << h.boardString() << "\n  replay: " << replay(level, seed, played);
            break;
        }

        const std::string where = "\n" + h.boardString() + "\n  replay: " + replay(level, seed, played);
        const bool ended = g->getChildByTag(tags::kDialog) != nullptr;
        if (!ended) {
            if (const std::string fault = boardFault(h); !fault.empty()) {
                ADD_FAILURE() << fault << where;
                break;
            }
        }
        if (session(g).score() < lastScore) {
            ADD_FAILURE() << "score fell from " << lastScore << " to " << session(g).score() << where;
            break;
        }
        lastScore = session(g).score();
        for (int k = 0; k < 6; ++k) {
            const int now = session(g).goalCount(k);
            const bool unused = firstGoals[k] == -1;
            if ((unused && now != -1) || (!unused && (now < 0 || now > lastGoals[k]))) {
                ADD_FAILURE() << "goal " << k << " went from " << lastGoals[k] << " to " << now << where;
                return run;
            }
            lastGoals[k] = now;
        }
        run.states.push_back(stateLine(h));
        if (ended) break;
    }
    if (h.isIdle()) {
        // Let the last effects play out (a hint may blink meanwhile).
        for (int i = 0; i < 240; ++i) eng::Headless::step();
        EXPECT_EQ(strayNodes(g), strayAtStart)
            << "effect nodes left on the board\n  replay: " << replay(level, seed, played);
    }
    return run;
}

struct Case {
    int level;
    int seed;
    bool playTwice;
};

// Each hand-made level (1..10) plays its three clocks, one of them twice, a
// different one from level to level: every clock is replayed somewhere. The
// generated levels are many and made from the same few mechanics, so one
// level per board mechanic they add plays one clock (twice); the bot sweep
// (plumtwist-sim sweep, README) plays every level to its end. The whole set
// stays near a minute and a half in the sanitized Debug build.
const int kGeneratedSample[] = {24, 27, 32, 40, 59, 65, 73, 78};

std::vector<Case> cases() {
    const int seeds[] = {1, 4242, 900001};
    std::vector<Case> out;
    for (int level : shippedLevels()) {
        if (level > 10) continue;
        for (int k = 0; k < 3; ++k) out.push_back({level, seeds[k], k == level % 3});
    }
    for (int level : kGeneratedSample) {
        const std::vector<int> all = shippedLevels();
        if (std::find(all.begin(), all.end(), level) != all.end())
            out.push_back({level, seeds[level % 3], true});
    }
    return out;
}

class SoakLevels : public ::testing::TestWithParam<Case> {};

TEST_P(SoakLevels, PlaysConsistentlyAndReplaysIdentically) {
    eng::setLogQuiet(true);
    const Case c = GetParam();
    const BotRun first = play(c.level, c.seed);
    RecordProperty("combinations", first.combos);
    if (::testing::Test::HasFailure()) return;
    ASSERT_GE(first.states.size(), 3u) << "the bot found too few moves to say anything";
    if (!c.playTwice) return;
    const BotRun second = play(c.level, c.seed);
    ASSERT_EQ(first.states.size(), second.states.size());
    for (std::size_t i = 0; i < first.states.size(); ++i)
        ASSERT_EQ(first.states[i], second.states[i]) << "runs part at move " << i;
}

INSTANTIATE_TEST_SUITE_P(Shipped, SoakLevels, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             return "level" + std::to_string(i.param.level) + "_seed" +
                                    std::to_string(i.param.seed);
                         });

// The shipped set is found at all, so an empty list cannot pass silently.
TEST(SoakLevelsSet, FindsTheShippedLevels) {
    EXPECT_GE(shippedLevels().size(), 10u);
}

}  // namespace
