// Many moves on a board with boxes, nets, ice, a fixed blocker, a portal and
// open refill: after every move the board must be consistent (each piece on
// the cell its tag names, no cell twice, no parked sprite left in play), and
// two runs from the same clock must play out identically.
#include <array>
#include <sstream>

#include "kit/SessionView.h"
#include "kit/SwapSearch.h"
#include "resolve/MoveLoopFixture.h"

namespace {

// Colour of a board token for line tests: fruits, specials and netted fruits
// have one; boxes, empty cells, juice boxes and the universal piece do not.
int tokenColour(const std::string& t) {
    if (t.empty() || t[0] < '0' || t[0] > '5') return -1;
    return t[0] - '0';
}

bool swappable(const std::string& t) {
    return tokenColour(t) >= 0 && t.find('N') == std::string::npos && t.find('C') == std::string::npos;
}

std::vector<std::vector<std::string>> tokens(const std::string& board) {
    std::vector<std::vector<std::string>> out;
    std::istringstream lines(board);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::vector<std::string> row;
        std::string t;
        while (cells >> t) row.push_back(t.substr(0, t.find('/')));
        out.push_back(row);
    }
    return out;
}

// Swaps of two plain-coloured neighbours that make a line, in board order.
std::vector<std::array<int, 4>> candidateMoves(const std::string& board) {
    const auto t = tokens(board);
    SwapGrid grid(t.size());
    for (std::size_t r = 0; r < t.size(); ++r)
        for (const auto& s : t[r]) grid[r].push_back({.movable = swappable(s), .colour = tokenColour(s)});
    std::vector<std::array<int, 4>> out;
    for (const FoundSwap& s : findSwaps(grid, UniversalPartner::Coloured))
        if (s.kind == SwapKind::Line) out.push_back({s.row, s.col, s.row2, s.col2});
    return out;
}

void expectConsistent(LevelHarness& h, int move) {
    GameScene* g = h.scene();
    std::set<int> seen;
    for (eng::Node* n : g->boardBatch->getChildren()) {
        auto* p = dynamic_cast<SpriteEx*>(n);
        if (!p || n->getTag() < 0 || n->getTag() >= 100) continue;
        EXPECT_TRUE(seen.insert(n->getTag()).second)
            << "two pieces at tag " << n->getTag() << ", move " << move;
        EXPECT_EQ(p->getTag(), p->getCol() + p->getRow() * g->maxCol) << "move " << move;
        EXPECT_TRUE(p->isVisible()) << "hidden piece left at tag " << p->getTag() << ", move " << move;
        EXPECT_FLOAT_EQ(p->getPositionX(), g->boardOriginX + 52 * p->getCol() + 26) << "move " << move;
        EXPECT_FLOAT_EQ(p->getPositionY(), g->boardOriginY - (52 * p->getRow() + 26)) << "move " << move;
    }
    EXPECT_TRUE(g->clearSet.empty()) << "move " << move;
    for (const ARRANGE_FOR& rec : g->effectSet) {
        EXPECT_LT(rec.row, 0) << "move " << move;
        EXPECT_FALSE(rec.piece->isVisible()) << "move " << move;
    }
}

// Plays up to `moves` moves and returns the board and score after each.
std::vector<std::string> play(const std::string& fixture, int moves) {
    LevelHarness h;
    LevelHarness::Options o;
    o.level = 9;
    o.levelFile = fixturePath(fixture);
    EXPECT_TRUE(h.start(o)) << h.error();
    std::vector<std::string> log;
    if (!h.scene()) return log;
    for (int m = 0; m < moves; ++m) {
        GameScene* g = h.scene();
        if (!g || session(g).over()) break;
        // Every move that stands scores its match; one played back scores nothing.
        const int scoreBefore = session(g).score();
        bool stood = false;
        for (const auto& mv : candidateMoves(h.boardString())) {
            h.drag(mv[0], mv[1], mv[2], mv[3]);
            if (h.stepUntilIdle() == Rest::Timeout) break;
            if (session(g).score() > scoreBefore) {
                stood = true;
                break;
            }
        }
        if (!stood) break;
        expectConsistent(h, m);
        log.push_back(h.boardString() + "\nscore " + std::to_string(session(g).score()));
    }
    return log;
}

// mixed8x8: counts moves; boxes, nets, ice, a fixed blocker, a portal.
// shaped9x9: counts seconds; a missing row and column, a spawn row below the
// top, a closed column, a countdown fruit, ice without a piece, a portal.
class MoveLoopSoak : public ::testing::TestWithParam<const char*> {};

TEST_P(MoveLoopSoak, BoardStaysConsistentAndReplaysIdentically) {
    eng::setLogQuiet(true);
    const std::vector<std::string> first = play(GetParam(), 10);
    ASSERT_GE(first.size(), 5u) << "too few moves found to say anything";
    const std::vector<std::string> second = play(GetParam(), int(first.size()));
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "move " << i;
}

INSTANTIATE_TEST_SUITE_P(Boards, MoveLoopSoak,
                         ::testing::Values("resolve/mixed8x8.xml", "resolve/shaped9x9.xml"));

}  // namespace
