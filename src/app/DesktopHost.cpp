#include "app/DesktopHost.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "bridge/HostCalls.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "profile/Purchases.h"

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
        bool buy = store_ == CommandLine::Store::Approve;
        if (store_ == CommandLine::Store::Ask) buy = askPlayer(arg);
        if (!buy) {
            eng::log("host: test store: %s not bought", arg.c_str());
            return true;
        }
        eng::log("host: test store: %s bought", arg.c_str());
        answerLater(arg, false);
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

#ifdef __EMSCRIPTEN__
namespace {
// SDL's message box on the web page can only say something; the page's own
// dialog asks. It blocks the page as a phone's payment sheet would.
EM_JS(int, askOnPage, (const char* question), { return window.confirm(UTF8ToString(question)) ? 1 : 0; });
}  // namespace
#endif

bool DesktopHost::askPlayer(const std::string& code) {
    const int coins = productCoins(productPack(code));
    char question[64];
    std::snprintf(question, sizeof question, "Buy %d coins?", coins);
#ifdef __EMSCRIPTEN__
    return askOnPage(question) == 1;
#endif
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Buy"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = "Plum Twist test store";
    box.message = question;
    box.numbuttons = 2;
    box.buttons = buttons;
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        eng::log("host: test store cannot ask (%s); taken as Cancel", SDL_GetError());
        return false;
    }
    return pressed == 1;
}
