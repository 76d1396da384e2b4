#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/Clock.h"

namespace {

bool parseLong(const char* s, long& out) {
    if (!s || !*s) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

}  // namespace

const char* commandLineUsage() {
    return "usage: plumtwist [--offscreen] [--level N] [--script FILE] [--record FILE]\n"
           "                 [--fixed-step] [--seed S] [--data-dir DIR] [--assets DIR]\n"
           "                 [--store ask|approve|decline] [--stats FILE]\n";
}

bool parseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                error = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--offscreen") {
            out.offscreen = true;
        } else if (a == "--fixed-step") {
            out.fixedStep = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--script") {
            if (!value(out.script)) return false;
        } else if (a == "--record") {
            if (!value(out.record)) return false;
        } else if (a == "--stats") {
            if (!value(out.stats)) return false;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--assets") {
            if (!value(out.assets)) return false;
        } else if (a == "--store") {
            if (!value(v)) return false;
            if (v == "ask")
                out.store = CommandLine::Store::Ask;
            else if (v == "approve")
                out.store = CommandLine::Store::Approve;
            else if (v == "decline")
                out.store = CommandLine::Store::Decline;
            else {
                error = "--store wants ask, approve or decline, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!parseLong(v.c_str(), out.seed) || out.seed < 0 || out.seed > eng::Clock::kLatestFixedStart) {
                error = "--seed wants a whole number of seconds from 0 to " +
                        std::to_string(eng::Clock::kLatestFixedStart) + ", not \"" + v + "\"";
                return false;
            }
            out.hasSeed = true;
        } else if (a == "--level") {
            if (!value(v)) return false;
            long n = 0;
            if (!parseLong(v.c_str(), n) || n < 1 || n > 150) {
                error = "--level wants a level from 1 to 150, not \"" + v + "\"";
                return false;
            }
            out.level = int(n);
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    // The same file under another name (./s.txt, a link) counts as the same.
    std::error_code ec;
    if (!out.script.empty() && !out.record.empty() &&
        (out.script == out.record || std::filesystem::equivalent(out.script, out.record, ec))) {
        error = "--record would overwrite the script it plays";
        return false;
    }
    if (!out.stats.empty() && (out.stats == out.script || out.stats == out.record)) {
        error = "--stats would overwrite the script or the recording";
        return false;
    }
    return true;
}

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/plumtwist";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/plumtwist";
    return "plumtwist-data";
}
