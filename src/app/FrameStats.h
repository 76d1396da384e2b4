// Frame statistics of the desktop game (`--stats FILE`): one CSV line per
// frame and a summary line at exit.
//
// "main" is update + draw + submit, the main thread's own work, which is what
// a phone's CPU pays; swap (the buffer swap and, offscreen, waiting for the
// software rasteriser) is reported apart because it is this machine's cost,
// not the game's. The summary leaves the first frame out of the percentiles
// and reports it as first_frame_ms, counted from process start.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct FrameSample {
    double updateMs = 0, drawMs = 0, submitMs = 0, swapMs = 0;
    int drawCalls = 0, quads = 0;
};

class FrameStats {
public:
    // Null (with one log line) when the file cannot be written.
    static FrameStats* open(const std::string& path);
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    void frame(const FrameSample& s);
    // "frames N main_p50_ms X main_p99_ms Y main_max_ms Z draw_calls_max D
    // first_frame_ms F rss_max_kb R"
    std::string summary() const;
    // Closes the file; false (said once in the log) when it could not all
    // be written, a full disk for one.
    bool close();

    // Milliseconds since the process started.
    static double sinceStartMs();

private:
    FrameStats(std::FILE* f, std::string path) : file_(f), path_(std::move(path)) {}
    std::FILE* file_ = nullptr;
    std::string path_;
    bool ok_ = true;
    std::vector<double> mainMs_;  // frames after the first
    int frames_ = 0;
    int drawCallsMax_ = 0;
    double firstFrameMs_ = 0;
    long rssMaxKb_ = 0;
};
