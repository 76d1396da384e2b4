#include "RunOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/Clock.h"

bool readNumber(const std::string& s, long& out, long lo, long hi) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;  // out of range: strtol clamps and says so only here
    out = std::strtol(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0' && out >= lo && out <= hi;
}

int usageError(const std::string& why) {
    std::fprintf(stderr, "plumtwist-sim: %s\n", why.c_str());
    return 2;
}

CommandOption numberOption(const std::string& name, long& out, long lo, long hi) {
    return {name, [&out, name, lo, hi](const std::string& v) {
                return readNumber(v, out, lo, hi) ? std::string()
                                                  : "bad " + name.substr(2) + " \"" + v + "\" (" +
                                                        std::to_string(lo) + ".." + std::to_string(hi) + ")";
            }};
}

CommandOption textOption(const std::string& name, std::string& out) {
    return {name, [&out](const std::string& v) {
                out = v;
                return std::string();
            }};
}

CommandOption flagOption(const std::string& name, bool& out) {
    return {name, nullptr, &out};
}

int readRunOptions(const std::vector<std::string>& args, RunOptions& run, const std::string& levelsDirOption,
                   const std::vector<CommandOption>& options) {
    std::vector<CommandOption> all = options;
    all.push_back(numberOption("--runs", run.runs, 1, 100000));
    all.push_back(numberOption("--seed", run.seed, 0, eng::Clock::kLatestFixedStart));
    all.push_back(numberOption("--jobs", run.jobs, 1, 256));
    all.push_back(textOption("--assets", run.assets));
    all.push_back(textOption(levelsDirOption, run.levelsDir));
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const CommandOption* option = nullptr;
        for (const CommandOption& o : all)
            if (o.name == a) option = &o;
        if (!option) return usageError("unknown option " + a);
        if (option->flag) {
            *option->flag = true;
            continue;
        }
        if (i + 1 >= args.size()) return usageError("option " + a + " needs a value");
        const std::string why = option->take(args[++i]);
        if (!why.empty()) return usageError(why);
    }
    // Every game's clock start must be one the clock accepts, not just the first.
    if (run.seed + run.runs - 1 > eng::Clock::kLatestFixedStart)
        return usageError("seed " + std::to_string(run.seed) + " with " + std::to_string(run.runs) +
                          " runs passes the latest clock start " +
                          std::to_string(eng::Clock::kLatestFixedStart));
    return 0;
}
