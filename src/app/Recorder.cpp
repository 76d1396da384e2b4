/*
 * Writes a session as a text script, one line per event, below a header holding the seed and the
 * clock start. Every event passes through line(), so the file keeps the order of the calls: input
 * handled before a frame stands above that frame's line. A write failure is remembered, and
 * close() reports it.
 */
#include "app/Recorder.h"

#include <cstdarg>

#include "platform/BoundedFile.h"
#include "platform/Log.h"

std::unique_ptr<Recorder> Recorder::open(const std::string& path, long seed, double clockStart, int level) {
    std::string why;
    std::FILE* f = eng::openOutputFile(path, why);
    if (!f) {
        eng::log("record: cannot write %s: %s", path.c_str(), why.c_str());
        return nullptr;
    }
    std::unique_ptr<Recorder> r(new Recorder(f, path));
    r->line("# Plum Twist session; replay with --script");
    r->line("seed %ld", seed);
    // 17 digits: the clock start comes back as the same double.
    r->line("clock %.17g", clockStart);
    if (level > 0) r->line("level %d", level);
    return r;
}

Recorder::~Recorder() {
    close();
}

// Can be called again, as the destructor does: with file_ null it only repeats the result.
bool Recorder::close() {
    if (file_) {
        if (std::fclose(file_) != 0) fail();
        file_ = nullptr;
    }
    return !failed_;
}

void Recorder::fail() {
    if (!failed_) eng::log("record: cannot write %s: the recording is incomplete", path_.c_str());
    failed_ = true;
}

// Does not check file_, so no event may come after close().
void Recorder::line(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::vfprintf(file_, fmt, ap);
    va_end(ap);
    std::fputc('\n', file_);
    // Flushing each line keeps the earlier ones if the process dies. The stream's error flag stays
    // set, so later lines land in fail() too, which logs once.
    if (std::fflush(file_) != 0 || std::ferror(file_)) fail();
}

void Recorder::touch(eng::EventDispatcher::TouchPhase phase, int id, const eng::Vec2& p) {
    using Phase = eng::EventDispatcher::TouchPhase;
    const char* name = phase == Phase::BEGAN   ? "began"
                       : phase == Phase::MOVED ? "moved"
                       : phase == Phase::ENDED ? "ended"
                                               : "cancelled";
    // 9 significant digits give back the same float.
    line("touch %s %d %.9g %.9g", name, id, double(p.x), double(p.y));
}

void Recorder::key(bool pressed) {
    line("key back %s", pressed ? "down" : "up");
}
void Recorder::frame(float dt) {
    line("frame %.9g", double(dt));
}
void Recorder::shot(const std::string& file) {
    line("shot %s", file.c_str());
}
void Recorder::background() {
    line("background");
}
void Recorder::foreground() {
    line("foreground");
}
void Recorder::quit() {
    line("quit");
}
