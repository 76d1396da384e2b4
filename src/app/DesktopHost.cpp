#include "app/DesktopHost.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "bridge/HostData.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {
constexpr char kHostClass[] = "com/tarnvel/plumtwist/AppActivity";
}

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

DesktopHost::DesktopHost(std::string dataDir, TimeAnswer answer)
    : dataDir_(std::move(dataDir)), answer_(std::move(answer)) {
    while (dataDir_.size() > 1 && dataDir_.back() == '/') dataDir_.pop_back();
}

bool DesktopHost::callStaticVoidMethod(const std::string& classPath, const std::string& method,
                                       const std::string& signature, const std::string& arg) {
    if (classPath != kHostClass) return false;
    if (method == "CreateFile" && signature == "()V") {
        if (!makeDirectories(dataDir_)) {
            eng::log("host: cannot create the data directory %s", dataDir_.c_str());
            return true;
        }
        XMLRources = dataDir_;
        return true;
    }
    if (method == "getTimeFromService" && signature == "()V") {
        ++pendingTime_;
        return true;
    }
    if (method == "Purchase" && signature == "(Ljava/lang/String;)V") {
        eng::log("host: no payment service on the desktop; %s not bought", arg.c_str());
        return true;
    }
    return false;
}

void DesktopHost::deliverAnswers() {
    if (pendingTime_ == 0 || !answer_) return;
    pendingTime_ = 0;
    // The game clock, not the wall clock, so replays get the same answer.
    std::tm tm = eng::Clock::getInstance()->localTime();
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d-%02d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    answer_(text);
}
