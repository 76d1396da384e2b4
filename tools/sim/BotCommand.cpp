#include "BotCommand.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "Batch.h"

namespace {

int usage(const std::string& why) {
    std::fprintf(stderr, "plumtwist-sim: %s\n", why.c_str());
    return 2;
}

bool number(const std::string& s, long& out, long lo, long hi) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return end && *end == '\0' && out >= lo && out <= hi;
}

}  // namespace

int botMain(const std::vector<std::string>& args, const std::string& packageRoot) {
    BotGameOptions o;
    o.packageRoot = packageRoot;
    long level = 0, runs = 10, seed = 1, jobs = 1;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) return usage("option " + a + " needs a value");
        const std::string v = args[++i];
        if (a == "--level") {
            if (!number(v, level, 1, 150)) return usage("bad level \"" + v + "\" (1..150)");
        } else if (a == "--runs") {
            if (!number(v, runs, 1, 100000)) return usage("bad runs \"" + v + "\"");
        } else if (a == "--seed") {
            if (!number(v, seed, 0, 1L << 40)) return usage("bad seed \"" + v + "\"");
        } else if (a == "--jobs") {
            if (!number(v, jobs, 1, 256)) return usage("bad jobs \"" + v + "\"");
        } else if (a == "--levels") {
            o.levelsDir = v;
        } else if (a == "--assets") {
            o.packageRoot = v;
        } else {
            return usage("unknown option " + a);
        }
    }
    if (level < 1)
        return usage("usage: plumtwist-sim bot --level N --runs K [--seed S] [--jobs J] [--levels DIR]");
    o.level = int(level);
    std::vector<BotGameResult> games;
    const auto t0 = std::chrono::steady_clock::now();
    runForked(
        int(runs), int(jobs),
        [&](int k) {
            BotGameOptions one = o;
            one.seed = seed + k;
            return playBotGame(one).toLine();
        },
        [&](int k, const std::string& line) {
            BotGameResult r;
            if (!BotGameResult::fromLine(line, r)) {
                r.level = o.level;
                r.seed = seed + k;
                r.result = "died";
                r.note = "worker died";
            }
            games.push_back(r);
        });
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::string json = summaryJson(o.level, games);
    json.insert(json.size() - 1, ", \"seed\":" + std::to_string(seed) + ", \"jobs\":" + std::to_string(jobs) +
                                     ", \"wallSeconds\":" + std::to_string(int(secs + 0.5)));
    std::printf("%s\n", json.c_str());
    return 0;
}
