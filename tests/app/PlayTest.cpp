// The built game played offscreen on a shipped level through a script, its
// screenshots checked against the board model: the same level run headless
// with the same seed says which fruit sits in each cell, and the picture
// must show that fruit's colour there. Then record and replay.
#include <cmath>
#include <map>
#include <set>

#include "GameProcess.h"
#include "board/GameScene.h"
#include "board/SpriteEx.h"
#include "kit/SwapSearch.h"
#include "platform/Engine.h"
#include "platform/Headless.h"
#include "support/LevelHarness.h"

using namespace gametest;

namespace {

constexpr int kLevel = 6;  // no tutorial: the model and the game play alike
constexpr long kSeed = 1767000000;
constexpr int kSettleFrames = 90;

using Colour = std::array<double, 3>;

struct Cell {
    int row, col;
    int colour;        // 0..5 for a plain fruit with nothing over it, else -1
    eng::Vec2 centre;  // design points
};

struct Board {
    std::vector<Cell> cells;
    int maxRow = 0, maxCol = 0;
    float top = 0, left = 0, right = 0;  // board edges, design points
    int colourAt(int r, int c) const {
        for (const Cell& cell : cells)
            if (cell.row == r && cell.col == c) return cell.colour;
        return -1;
    }
};

double distance(const Colour& a, const Colour& b) {
    double d = 0;
    for (int i = 0; i < 3; ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(d);
}

// The headless level and what it knows.
class Model {
public:
    bool start(std::string& error) {
        LevelHarness::Options o;
        o.level = kLevel;
        o.clockStart = double(kSeed);
        if (!h_.start(o)) {
            error = h_.error();
            return false;
        }
        return true;
    }
    unsigned frames() const { return eng::Director::getInstance()->getTotalFrames(); }

    Board board() {
        GameScene* g = h_.scene();
        Board b;
        b.maxRow = g->maxRow;
        b.maxCol = g->maxCol;
        for (int r = 0; r < g->maxRow; ++r)
            for (int c = 0; c < g->maxCol; ++c) {
                SpriteEx* p = h_.pieceAt(r, c);
                bool covered = h_.iceAt(r, c) || h_.obstacleAt(r, c) || g->netCells.count({r, c});
                int colour = p && !covered && p->getType() >= 0 && p->getType() < 6 ? p->getType() : -1;
                b.cells.push_back({r, c, colour, h_.cellCenter(r, c)});
                if (colour >= 0) noteReference(p);
            }
        b.top = h_.cellCenter(0, 0).y + 26;
        b.left = h_.cellCenter(0, 0).x - 26;
        b.right = h_.cellCenter(0, g->maxCol - 1).x + 26;
        return b;
    }

    // A swap of two plain neighbours that makes a line of three.
    bool findMove(const Board& b, int& r1, int& c1, int& r2, int& c2) const {
        SwapGrid grid(b.maxRow, std::vector<SwapCell>(b.maxCol));
        for (const Cell& x : b.cells) grid[x.row][x.col] = {.movable = x.colour >= 0, .colour = x.colour};
        for (const FoundSwap& s : findSwaps(grid, UniversalPartner::Coloured)) {
            if (s.kind != SwapKind::Line) continue;
            r1 = s.row, c1 = s.col, r2 = s.row2, c2 = s.col2;
            return true;
        }
        return false;
    }

    // Drags as the script does (6 frames), then steps until the board takes
    // touches again, and then until the score pictures are gone. Returns the frames after the drag; `above`
    // gets those after which some piece reached over the board's top edge.
    int play(int r1, int c1, int r2, int c2, float top, std::vector<int>& above) {
        h_.drag(r1, c1, r2, c2);
        int n = 0;
        while ((n < 30 || !h_.isIdle()) && n < 60 * 60) {
            eng::Headless::step();
            ++n;
            if (pieceAbove(top)) above.push_back(n);
        }
        // Score pictures still float over the cells for a while.
        eng::Headless::step(kSettleFrames);
        return n + kSettleFrames;
    }

    // Each fruit colour as the sheet paints the middle of its frame.
    std::map<int, Colour> references() const { return references_; }

private:
    bool pieceAbove(float top) const {
        eng::SpriteBatchNode* batch = h_.scene()->boardBatch;
        for (eng::Node* n : batch->getChildren()) {
            if (!n->isVisible() || n->getOpacity() == 0) continue;
            eng::Rect r = eng::applyTransform(n->getBoundingBox(), batch->getNodeToWorldTransform());
            if (r.getMinY() > top + 8 && r.size.height > 20) return true;
        }
        return false;
    }

    void noteReference(SpriteEx* p) {
        int k = p->getType();
        if (references_.count(k)) return;
        eng::SpriteFrame* f = p->getSpriteFrame();
        if (!f || !f->getTexture()) return;
        std::string name = f->getTexture()->getName();
        if (name.empty() || name[0] != '/') name = std::string(PT_ASSETS_DIR) + "/" + name;
        if (!sheets_.count(name)) sheets_[name] = loadShot(name);
        const Shot& sheet = sheets_[name];
        if (!sheet.ok()) return;
        eng::Rect r = f->getRect();
        float w = f->isRotated() ? r.size.height : r.size.width;
        float h = f->isRotated() ? r.size.width : r.size.height;
        // Shot::mean counts y from the bottom; a sheet's rectangles from the top.
        references_[k] = sheet.mean(r.origin.x + w / 2, float(sheet.h) - (r.origin.y + h / 2));
    }

    LevelHarness h_;
    std::map<std::string, Shot> sheets_;
    std::map<int, Colour> references_;
};

// Cells whose picture is nearer another fruit's colour than their own.
std::vector<std::string> wrongCells(const Shot& shot, const Board& b, const std::map<int, Colour>& refs) {
    std::vector<std::string> wrong;
    for (const Cell& c : b.cells) {
        if (c.colour < 0) continue;
        Colour seen = shot.mean(c.centre.x, c.centre.y);
        int best = -1;
        double bestD = 1e9;
        for (const auto& [k, ref] : refs)
            if (distance(seen, ref) < bestD) bestD = distance(seen, ref), best = k;
        if (best != c.colour)
            wrong.push_back("(" + std::to_string(c.row) + "," + std::to_string(c.col) + ") shows " +
                            std::to_string(best) + " not " + std::to_string(c.colour));
    }
    return wrong;
}

// Share of pixels in the strip above the board that differ clearly.
double stripChange(const Shot& a, const Shot& b, const Board& board) {
    int changed = 0, total = 0;
    for (int y = int(board.top) + 3; y < int(board.top) + 40; ++y)
        for (int x = int(board.left); x < int(board.right); ++x) {
            int row = a.h - 1 - y;
            const uint8_t* p = &a.rgba[(std::size_t(row) * a.w + x) * 4];
            const uint8_t* q = &b.rgba[(std::size_t(row) * b.w + x) * 4];
            int d = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
            changed += d > 60;
            ++total;
        }
    return total ? double(changed) / total : 0;
}

std::string waitFrames(int frames) {
    char line[64];
    std::snprintf(line, sizeof line, "wait %.9g\n", frames / 60.0);
    return line;
}

std::string drag(const Board& b, int r1, int c1, int r2, int c2) {
    eng::Vec2 a, z;
    for (const Cell& c : b.cells) {
        if (c.row == r1 && c.col == c1) a = c.centre;
        if (c.row == r2 && c.col == c2) z = c.centre;
    }
    char line[128];
    std::snprintf(line, sizeof line, "drag %.9g %.9g %.9g %.9g 0.1\n", a.x, a.y, z.x, z.y);
    return line;
}

}  // namespace

TEST(Play, ScreenshotsShowTheModelsFruitsAndClipTheBoard) {
    Model model;
    std::string error;
    ASSERT_TRUE(model.start(error)) << error;

    // Plan two moves on the model and write the script that plays them.
    std::vector<Board> boards{model.board()};
    std::string script = waitFrames(int(model.frames())) + "shot start.png\n";
    std::vector<std::string> midShots;
    for (int move = 0; move < 2; ++move) {
        int r1, c1, r2, c2;
        ASSERT_TRUE(model.findMove(boards.back(), r1, c1, r2, c2)) << "move " << move;
        script += drag(boards.back(), r1, c1, r2, c2);
        std::vector<int> above;
        int frames = model.play(r1, c1, r2, c2, boards[0].top, above);
        int done = 0;
        // Shots while the model has pieces above the board, entering it.
        for (std::size_t i = 0; i < above.size() && i < 12; i += 4) {
            std::string name = "mid" + std::to_string(midShots.size()) + ".png";
            script += waitFrames(above[i] - done) + "shot " + name + "\n";
            midShots.push_back(name);
            done = above[i];
        }
        script += waitFrames(frames - done) + "shot move" + std::to_string(move) + ".png\n";
        boards.push_back(model.board());
    }
    script += "quit\n";
    std::map<int, Colour> refs = model.references();
    eng::Headless::tearDown();
    ASSERT_GE(refs.size(), 4u) << "the model's board shows too few fruit colours to tell apart";
    ASSERT_FALSE(midShots.empty()) << "no refill came in from above the board";

    TempDir dir("play");
    writeFile(dir.path / "s.txt", script);
    Result r = runGame("--offscreen --fixed-step --seed " + std::to_string(kSeed) + " --level " +
                           std::to_string(kLevel) + " --data-dir data --script s.txt",
                       dir.path);
    PT_SKIP_WITHOUT_OFFSCREEN(r);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("missing pictures: 0\n"), std::string::npos) << r.out << r.err;

    const char* names[] = {"start.png", "move0.png", "move1.png"};
    Shot start = loadShot(dir.path / "start.png");
    ASSERT_TRUE(start.ok());
    EXPECT_EQ(start.w, 480);
    EXPECT_EQ(start.h, 720);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        Shot s = loadShot(dir.path / names[i]);
        ASSERT_TRUE(s.ok());
        std::vector<std::string> wrong = wrongCells(s, boards[i], refs);
        EXPECT_TRUE(wrong.empty()) << testing::PrintToString(wrong);
    }
    // The moves changed the board, so the checks above were of three boards.
    EXPECT_NE(wrongCells(loadShot(dir.path / "move1.png"), boards[0], refs).size(), 0u);
    // While pieces enter from above, nothing shows above the board's edge.
    for (const std::string& m : midShots) {
        SCOPED_TRACE(m);
        Shot s = loadShot(dir.path / m);
        ASSERT_TRUE(s.ok());
        EXPECT_LT(stripChange(start, s, boards[0]), 0.002);
    }
}

TEST(Play, ReplayOfARecordingGivesTheSameScreenshots) {
    // A move that surely changes the board, from the model of the seeded level.
    Model model;
    std::string error;
    ASSERT_TRUE(model.start(error)) << error;
    Board board = model.board();
    int r1, c1, r2, c2;
    ASSERT_TRUE(model.findMove(board, r1, c1, r2, c2));
    eng::Headless::tearDown();

    TempDir dir("replay");
    std::filesystem::create_directories(dir.path / "first");
    std::filesystem::create_directories(dir.path / "second");
    // Played in real time (no fixed step): the recording keeps each frame's
    // own step, which is what a player's bug report would hold.
    writeFile(dir.path / "first" / "s.txt",
              "wait 4\nshot a.png\n" + drag(board, r1, c1, r2, c2) +
                  "tap 300 200\nwait 1.5\nshot b.png\nbackground\nwait 0.5\nforeground\nkey back\nwait 0.3\n"
                  "shot c.png\nquit\n");
    Result first = runGame("--offscreen --seed " + std::to_string(kSeed) + " --level " +
                               std::to_string(kLevel) + " --data-dir data --script s.txt --record rec.txt",
                           dir.path / "first");
    PT_SKIP_WITHOUT_OFFSCREEN(first);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::string rec = readFile(dir.path / "first" / "rec.txt");
    EXPECT_NE(rec.find("\nlevel 6\n"), std::string::npos);
    EXPECT_NE(rec.find("\ntouch began 0 300 200\n"), std::string::npos);
    EXPECT_NE(rec.find("\nkey back down\n"), std::string::npos);
    // In the background no frame runs.
    EXPECT_NE(rec.find("\nbackground\nforeground\n"), std::string::npos);

    writeFile(dir.path / "second" / "rec.txt", rec);
    Result second = runGame("--offscreen --data-dir data --script rec.txt", dir.path / "second");
    ASSERT_EQ(second.exitCode, 0) << second.err;

    for (const char* name : {"a.png", "b.png", "c.png"}) {
        SCOPED_TRACE(name);
        Shot x = loadShot(dir.path / "first" / name), y = loadShot(dir.path / "second" / name);
        ASSERT_TRUE(x.ok());
        ASSERT_TRUE(y.ok());
        EXPECT_TRUE(x.rgba == y.rgba);
    }
    // The session did change the picture, so the equality says something.
    EXPECT_FALSE(loadShot(dir.path / "first" / "a.png").rgba == loadShot(dir.path / "first" / "b.png").rgba);
}

// tapcell and dragcell touch the running level's cell centres: a script
// written with them records the very touches of one written with the
// model's coordinates, and a cell off the board stops the run with status 2.
TEST(Play, CellCommandsTouchTheCellCentres) {
    Model model;
    std::string error;
    ASSERT_TRUE(model.start(error)) << error;
    Board board = model.board();
    int r1, c1, r2, c2;
    ASSERT_TRUE(model.findMove(board, r1, c1, r2, c2));
    eng::Headless::tearDown();
    const Cell& corner = board.cells.back();
    char tap[64];
    std::snprintf(tap, sizeof tap, "tap %.9g %.9g\n", corner.centre.x, corner.centre.y);

    TempDir dir("cells");
    const std::string start = "wait 0.5\n", end = "quit\n";
    writeFile(dir.path / "points.txt", start + drag(board, r1, c1, r2, c2) + "wait 0.2\n" + tap + end);
    writeFile(dir.path / "cells.txt", start + "dragcell " + std::to_string(r1) + " " + std::to_string(c1) +
                                          " " + std::to_string(r2) + " " + std::to_string(c2) +
                                          "\nwait 0.2\ntapcell " + std::to_string(corner.row) + " " +
                                          std::to_string(corner.col) + "\n" + end);
    const std::string args = "--offscreen --fixed-step --seed " + std::to_string(kSeed) + " --level " +
                             std::to_string(kLevel) + " --data-dir data";
    Result points = runGame(args + " --script points.txt --record points.rec", dir.path);
    PT_SKIP_WITHOUT_OFFSCREEN(points);
    ASSERT_EQ(points.exitCode, 0) << points.err;
    Result cells = runGame(args + " --script cells.txt --record cells.rec", dir.path);
    ASSERT_EQ(cells.exitCode, 0) << cells.err;
    const std::string rec = readFile(dir.path / "cells.rec");
    EXPECT_EQ(rec, readFile(dir.path / "points.rec"));
    EXPECT_NE(rec.find("touch began 0"), std::string::npos) << rec;

    writeFile(dir.path / "off.txt", "wait 0.2\ntapcell " + std::to_string(board.maxRow) + " 0\nwait 1\n");
    Result off = runGame(args + " --script off.txt", dir.path);
    EXPECT_EQ(off.exitCode, 2) << off.err;
    EXPECT_NE(off.err.find("script off.txt line 2: the cell (" + std::to_string(board.maxRow) +
                           ", 0) is not on the " + std::to_string(board.maxRow) + "x" +
                           std::to_string(board.maxCol) + " board"),
              std::string::npos)
        << off.err;
}
