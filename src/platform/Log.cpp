// Debug log lines and the missing-asset bookkeeping.
#include "platform/Log.h"

#include <cstdio>

namespace eng {

namespace {
bool g_quiet = false;
std::vector<std::string>* g_capture = nullptr;
int g_missingCount = 0;
std::set<std::string>& missingSet() {
    static std::set<std::string>* s = new std::set<std::string>();
    return *s;
}
// Hashed: every sprite frame, picture and particle list asked for comes here.
std::unordered_set<std::string>& requestSet() {
    static auto* s = new std::unordered_set<std::string>();
    return *s;
}
}  // namespace

void log(const char* fmt, ...) {
    if ((g_quiet && !g_capture) || !fmt) return;
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);  // NOLINT(clang-analyzer-valist.Uninitialized): started above
    va_end(ap);
    // One line per call: a message's own line breaks would split it.
    for (char* c = buf; *c; ++c)
        if (*c == '\n' || *c == '\r') *c = ' ';
    if (g_capture) g_capture->push_back(buf);
    if (!g_quiet) std::fprintf(stderr, "[plumtwist] %s\n", buf);
}

void setLogCapture(std::vector<std::string>* lines) {
    g_capture = lines;
}

void setLogQuiet(bool quiet) {
    g_quiet = quiet;
}

void noteAssetRequest(const std::string& name) {
    requestSet().insert(name);
}

void noteMissingAsset(const std::string& name) {
    ++g_missingCount;
    missingSet().insert(name);
    log("missing asset: %s", name.c_str());
}

int missingAssetCount() {
    return g_missingCount;
}
const std::set<std::string>& missingAssets() {
    return missingSet();
}
const std::unordered_set<std::string>& requestedAssets() {
    return requestSet();
}

void resetAssetCounters() {
    g_missingCount = 0;
    missingSet().clear();
    requestSet().clear();
}

}  // namespace eng
