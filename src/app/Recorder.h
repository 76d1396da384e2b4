// Writes a session as a script that --script replays to the same frames:
// the seed and clock start first, then every input in the order it reached
// the game and every frame's step. Each line is flushed, so a crash keeps
// what came before it.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/Event.h"

class Recorder {
public:
    // nullptr (and one log line) when the file cannot be written.
    static std::unique_ptr<Recorder> open(const std::string& path, long seed, double clockStart, int level);
    ~Recorder();

    void touch(eng::EventDispatcher::TouchPhase phase, int id, const eng::Vec2& p);
    void key(bool pressed);
    void frame(float dt);
    void shot(const std::string& file);
    void background();
    void foreground();
    void quit();
    // Closes the file; false (said once in the log) when any line of the
    // recording could not be written, a full disk for one.
    bool close();

private:
    Recorder(std::FILE* f, std::string path) : file_(f), path_(std::move(path)) {}
    void line(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void fail();
    std::FILE* file_ = nullptr;
    std::string path_;
    bool failed_ = false;
};
