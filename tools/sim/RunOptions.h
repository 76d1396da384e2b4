// The options bot and sweep share (runs, seed, jobs, assets, a levels
// directory), read in one place so that their ranges and messages agree.
// Each command adds its own options to the same table.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct RunOptions {
    long runs = 10;
    long seed = 1;  // the first game's clock start; game k starts at seed + k
    long jobs = 1;
    std::string assets;     // the package root
    std::string levelsDir;  // "" : assets + "/xml"
};

// One option of a command: a flag, or a name with a value that take()
// stores, answering "" when it is good and the usage line when it is not.
struct CommandOption {
    std::string name;
    std::function<std::string(const std::string&)> take;
    bool* flag = nullptr;
};

CommandOption numberOption(const std::string& name, long& out, long lo, long hi);
CommandOption textOption(const std::string& name, std::string& out);
CommandOption flagOption(const std::string& name, bool& out);

// Reads args[1..] (args[0] is the command) into `run` and the command's own
// `options`; levelsDirOption names the shared levels directory option
// ("--levels" for bot, "--dir" for sweep, whose --levels is a range).
// Returns 0, or 2 after printing one usage line.
int readRunOptions(const std::vector<std::string>& args, RunOptions& run, const std::string& levelsDirOption,
                   const std::vector<CommandOption>& options);

// Strict decimal: the whole text, inside lo..hi.
bool readNumber(const std::string& s, long& out, long lo, long hi);

int usageError(const std::string& why);
