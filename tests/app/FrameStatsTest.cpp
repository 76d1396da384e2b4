// `--stats FILE`: one CSV line per frame and a summary at exit; and an
// offscreen fixed-step run whose memory stays flat however long it runs.
#include <regex>

#include "GameProcess.h"

using namespace gametest;

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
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
    const std::regex row(R"(\d+(,\d+\.\d{3}){4},\d+,\d+,\d+)");
    for (std::size_t i = 1; i < csv.size(); ++i) {
        ASSERT_TRUE(std::regex_match(csv[i], row)) << csv[i];
        ASSERT_EQ(field(csv[i], 0), long(i)) << csv[i];
    }
    std::smatch m;
    const std::regex summary(
        R"(frames (\d+) main_p50_ms [\d.]+ main_p99_ms [\d.]+ main_max_ms [\d.]+ draw_calls_max (\d+) )"
        R"(first_frame_ms [\d.]+ rss_max_kb (\d+))");
    ASSERT_TRUE(std::regex_search(r.out, m, summary)) << r.out;
    EXPECT_EQ(std::stol(m[1]), long(csv.size() - 1));
    // A level at rest draws in a handful of batches.
    EXPECT_GT(std::stol(m[2]), 0);
    EXPECT_LE(std::stol(m[2]), 40);
    // Frames left unfinished in the pipeline grew memory by 0.1 MB (this
    // build) to 0.4 MB (Release) each; with the wait it stays within 1 MB.
    const long settled = field(csv[100], 7), last = field(csv.back(), 7);
    EXPECT_LT(last - settled, 16 * 1024)
        << "resident kB at frame 100: " << settled << ", at the end: " << last;
}
