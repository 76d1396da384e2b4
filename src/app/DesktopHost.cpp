#include "app/DesktopHost.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <sstream>

#include "app/StoreAskLayer.h"
#include "bridge/HostCalls.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "profile/CounterMath.h"
#include "profile/ProfileStorage.h"
#include "profile/Purchases.h"

namespace {
constexpr char kHostClass[] = "com/tarnvel/plumtwist/AppActivity";
constexpr int kMaxDeliveredAgain = 64;
constexpr off_t kMaxStoreFileBytes = 64 * 1024;
}  // namespace

bool makeDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || (path[i] == '/' && i > 0)) {
            partial = path.substr(0, i);
            if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

DesktopHost::DesktopHost(std::string dataDir, CommandLine::Store store)
    : dataDir_(std::move(dataDir)), store_(store) {
    while (dataDir_.size() > 1 && dataDir_.back() == '/') dataDir_.pop_back();
}

DesktopHost::~DesktopHost() {
    for (Answer& a : answers_) {
        if (a.thread.joinable()) a.thread.join();
    }
}

namespace {
void postAnswer(bool isTime, const std::string& text) {
    if (isTime)
        bridge::postSendNet(text);
    else
        bridge::postSendInfoPur(text);
}
}  // namespace

bool DesktopHost::callStaticVoidMethod(const std::string& classPath, const std::string& method,
                                       const std::string& signature, const std::string& arg) {
    if (classPath != kHostClass) return false;
    if (method == "CreateFile" && signature == "()V") {
        if (!makeDirectories(dataDir_)) {
            eng::log("host: cannot create the data directory %s", dataDir_.c_str());
            return true;
        }
        bridge::postSendVersionResource(dataDir_);
        return true;
    }
    if (method == "getTimeFromService" && signature == "()V") {
        // The clock is read now: the answer tells the time of the request.
        const std::tm tm = eng::Clock::getInstance()->localTime();
        char text[80];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d-%02d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                      tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
        answerLater(text, true);
        return true;
    }
    if (method == "Purchase" && signature == "(Ljava/lang/String;)V") {
        if (store_ == CommandLine::Store::Ask) {
            // Answered when the player presses Buy or Cancel.
            if (!StoreAskLayer::ask(productCoins(productPack(arg)),
                                    [this, arg](bool buy) { answerAsked(arg, buy); }))
                answerAsked(arg, false);
            return true;
        }
        answerAsked(arg, store_ == CommandLine::Store::Approve);
        return true;
    }
    if (method == kPurchaseCreditedMethod && signature == "(Ljava/lang/String;)V") {
        credited(arg);
        return true;
    }
    return false;
}

void DesktopHost::answerLater(std::string text, bool isTime) {
    Answer a;
    a.dueGameTime = eng::Clock::getInstance()->now() + kAnswerDelay;
    a.done = std::make_shared<std::atomic<bool>>(false);
    a.isTime = isTime;
#ifdef __EMSCRIPTEN__
    a.text = std::move(text);
#else
    a.thread = std::thread([text = std::move(text), isTime, done = a.done] {
        std::this_thread::sleep_for(std::chrono::duration<double>(kAnswerDelay));
        postAnswer(isTime, text);
        done->store(true);
    });
#endif
    answers_.push_back(std::move(a));
}

void DesktopHost::settle() {
    const double now = eng::Clock::getInstance()->now();
    const bool fixed = eng::Clock::getInstance()->isFixed();
    for (auto it = answers_.begin(); it != answers_.end();) {
#ifdef __EMSCRIPTEN__
        (void)fixed;
        if (it->dueGameTime <= now + 1e-9) {
            postAnswer(it->isTime, it->text);
            it = answers_.erase(it);
#else
        if (it->done->load() || (fixed && it->dueGameTime <= now + 1e-9)) {
            it->thread.join();
            it = answers_.erase(it);
#endif
        } else {
            ++it;
        }
    }
}

void DesktopHost::answerAsked(const std::string& code, bool buy) {
    if (!buy) {
        eng::log("host: test store: %s not bought", code.c_str());
        return;
    }
    approve(code);
}

void DesktopHost::approve(const std::string& code) {
    loadStore();
    Sales& s = sales_[code];
    s.bought = counterPlus(s.bought, 1);
    // On the disk before the game hears of it, as a store's own record is.
    saveStore();
    eng::log("host: test store: %s bought", code.c_str());
    answerLater(code, false);
}

void DesktopHost::credited(const std::string& text) {
    std::vector<std::pair<std::string, int>> totals;
    if (!parseCreditedTotals(text, totals)) {
        eng::log("host: test store: credited totals \"%.80s\" unreadable; ignored", text.c_str());
        return;
    }
    loadStore();
    bool changed = false;
    for (const auto& [code, n] : totals) {
        auto it = sales_.find(code);
        if (it == sales_.end()) continue;
        // Totals only grow; a smaller one is an older report.
        const int credited = std::min(std::max(it->second.credited, n), it->second.bought);
        changed |= credited != it->second.credited;
        it->second.credited = credited;
    }
    if (changed) saveStore();
    if (redelivered_) return;
    redelivered_ = true;
    for (const auto& [code, s] : sales_) {
        // Each answer is a thread of its own: a bounded number per start,
        // the rest at the next one.
        const int again = std::min(s.bought - s.credited, kMaxDeliveredAgain);
        for (int i = 0; i < again; ++i) {
            eng::log("host: test store: %s delivered again", code.c_str());
            answerLater(code, false);
        }
    }
}

void DesktopHost::loadStore() {
    if (storeLoaded_) return;
    storeLoaded_ = true;
    const std::string path = dataDir_ + "/" + kTestStoreFile;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return;  // no purchase yet
    std::string text;
    // Never read something that is not a small regular file.
    if (!S_ISREG(st.st_mode) || st.st_size > kMaxStoreFileBytes ||
        !profile_storage::readWholeFile(path, text)) {
        const std::string kept = profile_storage::moveAside(path);
        eng::log("host: test store: %s unreadable; kept as %s, the store starts empty", path.c_str(),
                 kept.empty() ? "(cannot be moved)" : kept.c_str());
        return;
    }
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string code;
        long long bought = -1, credited = -1;
        if (!(fields >> code >> bought >> credited) || bought < 0 || credited < 0 || bought > kCounterMax ||
            credited > bought) {
            eng::log("host: test store: line \"%.80s\" of %s unreadable; skipped", line.c_str(),
                     path.c_str());
            continue;
        }
        sales_[code] = Sales{int(bought), int(credited)};
    }
}

void DesktopHost::saveStore() {
    std::string text;
    for (const auto& [code, s] : sales_)
        text += code + " " + std::to_string(s.bought) + " " + std::to_string(s.credited) + "\n";
    const std::string path = dataDir_ + "/" + kTestStoreFile;
    if (!profile_storage::replaceFile(path, path + ".tmp", text))
        eng::log("host: test store: %s cannot be written", path.c_str());
}
