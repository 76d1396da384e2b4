// The desktop's host application: the three requests the game makes of its
// host, answered through the same functions the Java host's native calls
// reach (bridge/HostCalls.h), so each answer is queued to the main thread.
//   "CreateFile"          creates the data directory and reports it
//   "getTimeFromService"  the system clock, "-" between the fields, reported
//                         from another thread after a short delay
//   "Purchase"            a test store: asks the player (Buy / Cancel, a
//                         dialog in the game's window) or answers as told;
//                         only a bought pack is reported
//   "PurchaseCredited"    the game's totals of credited packs (Purchases.h)
//
// The test store behaves as a real one: a bought pack is kept in the data
// directory ("TestStore.txt", replaced in one step) until the game reports it
// credited, and delivered again when the game first reports at the start of a
// run. Each line of the file is "CODE BOUGHT CREDITED": the packs of CODE the
// store approved and how many of them the game has reported credited.
#pragma once

#include <atomic>
#include <map>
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
    // The dialog's answer.
    void answerAsked(const std::string& code, bool buy);
    void approve(const std::string& code);
    void credited(const std::string& text);
    void loadStore();
    void saveStore();

    struct Sales {
        int bought = 0;
        int credited = 0;
    };
    std::map<std::string, Sales> sales_;
    bool storeLoaded_ = false;
    bool redelivered_ = false;

    std::string dataDir_;
    CommandLine::Store store_;
    std::vector<Answer> answers_;
};

// The test store's file in the data directory.
constexpr char kTestStoreFile[] = "TestStore.txt";

// mkdir -p; false when the path cannot be made a directory.
bool makeDirectories(const std::string& path);
