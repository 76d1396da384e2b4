#include "app/FrameStats.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/BoundedFile.h"
#include "platform/Log.h"
#include "platform/ResidentMemory.h"

namespace {

// Taken during static initialisation, before main: the closest this program
// gets to its own start (exec and dynamic loading come before it).
const std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();

// Nearest-rank percentile of sorted values.
double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    std::size_t rank = std::size_t(std::ceil(p * double(sorted.size())));
    if (rank < 1) rank = 1;
    return sorted[std::min(rank, sorted.size()) - 1];
}

}  // namespace

FrameStats* FrameStats::open(const std::string& path) {
    std::string why;
    std::FILE* f = eng::openOutputFile(path, why);
    if (!f) {
        eng::log("cannot write the frame statistics to %s: %s", path.c_str(), why.c_str());
        return nullptr;
    }
    std::fputs("frame,update_ms,draw_ms,submit_ms,swap_ms,draw_calls,quads,rss_kb\n", f);
    return new FrameStats(f, path);
}

FrameStats::~FrameStats() {
    close();
}

bool FrameStats::close() {
    if (!file_) return ok_;
    // Buffered lines meet a full disk only here, at the latest.
    const bool failed = std::ferror(file_) || std::fclose(file_) != 0;
    file_ = nullptr;
    if (failed && ok_)
        eng::log("cannot write the frame statistics to %s: they are incomplete", path_.c_str());
    ok_ = ok_ && !failed;
    return ok_;
}

void FrameStats::frame(const FrameSample& s) {
    ++frames_;
    const long rss = eng::residentKb();
    rssMaxKb_ = std::max(rssMaxKb_, rss);
    drawCallsMax_ = std::max(drawCallsMax_, s.drawCalls);
    const double mainMs = s.updateMs + s.drawMs + s.submitMs;
    if (frames_ == 1)
        firstFrameMs_ = sinceStartMs();
    else
        mainMs_.push_back(mainMs);
    std::fprintf(file_, "%d,%.3f,%.3f,%.3f,%.3f,%d,%d,%ld\n", frames_, s.updateMs, s.drawMs, s.submitMs,
                 s.swapMs, s.drawCalls, s.quads, rss);
    // The first line goes out at once: a watcher can time the first frame.
    if (frames_ == 1) std::fflush(file_);
}

std::string FrameStats::summary() const {
    std::vector<double> sorted = mainMs_;
    std::sort(sorted.begin(), sorted.end());
    char line[256];
    std::snprintf(
        line, sizeof line,
        "frames %d main_p50_ms %.3f main_p99_ms %.3f main_max_ms %.3f draw_calls_max %d first_frame_ms %.1f "
        "rss_max_kb %ld",
        frames_, percentile(sorted, 0.5), percentile(sorted, 0.99), sorted.empty() ? 0.0 : sorted.back(),
        drawCallsMax_, firstFrameMs_, rssMaxKb_);
    return line;
}

double FrameStats::sinceStartMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_processStart)
        .count();
}
