// The desktop's host application: the three requests the game makes of its
// host, answered through the same functions the Java host's native calls
// reach (bridge/HostCalls.h), so each answer is queued to the main thread.
//   "CreateFile"          creates the data directory and reports it
//   "getTimeFromService"  the system clock, "-" between the fields, reported
//                         from another thread after a short delay
//   "Purchase"            a test store: asks the player (Buy / Cancel) or
//                         answers as told; only a bought pack is reported
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "platform/Host.h"

class DesktopHost : public eng::HostBridge {
public:
    DesktopHost(std::string dataDir, CommandLine::Store store);
    ~DesktopHost() override;

    bool callStaticVoidMethod(const std::string& classPath, const std::string& method,
                              const std::string& signature, const std::string& arg) override;

    // Called at the start of each frame. When the clock moves only with the
    // frames (fixed clock) it waits for the answers due by game time, so they
    // reach the same frame in every run and replays stay exact. The request
    // itself never waits.
    void settle();
    // Seconds between a request and its answer.
    static constexpr double kAnswerDelay = 0.1;

private:
    // On the web page there are no threads: settle posts the answer once
    // it is due.
    struct Answer {
        std::thread thread;
        double dueGameTime = 0;
        std::shared_ptr<std::atomic<bool>> done;
        bool isTime = false;
        std::string text;
    };
    void answerLater(std::string text, bool isTime);
    bool askPlayer(const std::string& code);

    std::string dataDir_;
    CommandLine::Store store_;
    std::vector<Answer> answers_;
};

// mkdir -p; false when the path cannot be made a directory.
bool makeDirectories(const std::string& path);
