// `--stats FILE`: one CSV line per frame and a summary at exit; and an
// offscreen fixed-step run whose memory stays flat however long it runs.
#include "GameProcess.h"

using namespace gametest;

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

std::vector<std::string> fields(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, sep);) out.push_back(f);
    return out;
}

bool isNumber(const std::string& s, bool decimal) {
    if (s.empty()) return false;
    std::size_t dot = s.find('.');
    if (decimal != (dot != std::string::npos)) return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (i != dot && (s[i] < '0' || s[i] > '9')) return false;
    return !decimal || s.size() - dot - 1 == 3;  // three decimals
}

long field(const std::string& csvLine, int index) {
    std::istringstream in(csvLine);
    std::string f;
    for (int i = 0; i <= index; ++i) std::getline(in, f, ',');
    return std::atol(f.c_str());
}

}  // namespace

TEST(FrameStats, OneLinePerFrameASummaryAndFlatMemory) {
    TempDir dir("stats");
    writeFile(dir.path / "s.txt", "wait 10\nquit\n");
    Result r =
        runGame("--offscreen --fixed-step --seed 3 --level 6 --data-dir data --script s.txt --stats f.csv",
                dir.path, ":quarantine_size_mb=1:thread_local_quarantine_size_kb=64");
    PT_SKIP_WITHOUT_OFFSCREEN(r);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> csv = lines(readFile(dir.path / "f.csv"));
    ASSERT_GT(csv.size(), 500u);
    EXPECT_EQ(csv[0], "frame,update_ms,draw_ms,submit_ms,swap_ms,draw_calls,quads,rss_kb");
    for (std::size_t i = 1; i < csv.size(); ++i) {
        const std::vector<std::string> f = fields(csv[i], ',');
        ASSERT_EQ(f.size(), 8u) << csv[i];
        for (std::size_t k = 0; k < f.size(); ++k) ASSERT_TRUE(isNumber(f[k], k >= 1 && k <= 4)) << csv[i];
        ASSERT_EQ(field(csv[i], 0), long(i)) << csv[i];
    }
    const std::size_t at = r.out.find("frames ");
    ASSERT_NE(at, std::string::npos) << r.out;
    const std::vector<std::string> w = fields(r.out.substr(at, r.out.find('\n', at) - at), ' ');
    const std::vector<std::string> names = {"frames",         "main_p50_ms",    "main_p99_ms", "main_max_ms",
                                            "draw_calls_max", "first_frame_ms", "rss_max_kb"};
    ASSERT_EQ(w.size(), 2 * names.size()) << r.out;
    for (std::size_t k = 0; k < names.size(); ++k) EXPECT_EQ(w[2 * k], names[k]) << r.out;
    EXPECT_EQ(std::stol(w[1]), long(csv.size() - 1));
    const long drawCallsMax = std::stol(w[9]);
    // A level at rest draws in a handful of batches.
    EXPECT_GT(drawCallsMax, 0);
    EXPECT_LE(drawCallsMax, 40);
    // Frames left unfinished in the pipeline grew memory by 0.1 MB (this
    // build) to 0.4 MB (Release) each; with the wait it stays within 1 MB.
    const long settled = field(csv[100], 7), last = field(csv.back(), 7);
    EXPECT_LT(last - settled, 16 * 1024)
        << "resident kB at frame 100: " << settled << ", at the end: " << last;
}

TEST(FrameStats, NewPlayersMapAtRestAndScrollingDrawsInAFewCalls) {
    // The new player's way from the loading screen to the map, then a
    // scroll: only the pages that show are drawn, each picture in one call.
    TempDir dir("map_calls");
    writeFile(dir.path / "s.txt", "wait 6\ntap 240 110\nwait 2\ndrag 240 600 240 100 0.3\nwait 2\nquit\n");
    Result r =
        runGame("--offscreen --fixed-step --seed 1 --data-dir data --script s.txt --stats f.csv", dir.path);
    PT_SKIP_WITHOUT_OFFSCREEN(r);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_NE(r.out.find("screen: map"), std::string::npos) << r.out;
    const std::vector<std::string> csv = lines(readFile(dir.path / "f.csv"));
    ASSERT_GT(csv.size(), 600u);
    for (std::size_t i = 1; i < csv.size(); ++i) ASSERT_LE(field(csv[i], 5), 40) << "frame " << csv[i];
    // The map at rest before the scroll (frames 450-480) and after it (the last 30).
    for (std::size_t i = 450; i < 480; ++i) EXPECT_LE(field(csv[i], 5), 12) << "frame " << csv[i];
    for (std::size_t i = csv.size() - 30; i < csv.size(); ++i)
        EXPECT_LE(field(csv[i], 5), 12) << "frame " << csv[i];
}
