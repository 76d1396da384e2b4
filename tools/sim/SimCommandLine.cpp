/*
 * Turns the arguments into a filled SimCommand, or into an exit status when there is nothing to
 * run. parseSimCommandLine first puts the defaults into the caller's struct, then registers the
 * subcommands, whose options write straight into that struct as CLI11 parses. Rules that involve
 * two options, and defaults that depend on another option, are settled after parsing. The small
 * text readers serve twice: as a check that refuses bad text, then as the callback that stores the
 * value.
 */
#include "SimCommandLine.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "app/CommandOptions.h"
#include "platform/Clock.h"
#include "platform/Cores.h"
#include "profile/LevelProgress.h"

// Reads "A..B" with 1 <= A <= B <= hi. The first number becomes the lower bound of the second, so
// "7..3" is refused and the two reads must stay in this order. A lone "5" is refused too: one
// level is written "5..5". `first` and `last` are written only on success.
bool readLevelSpan(const std::string& v, long hi, long& first, long& last) {
    const std::size_t dots = v.find("..");
    long long a = 0, b = 0;
    if (dots == std::string::npos || !cli::readDecimal(v.substr(0, dots), 1, hi, a) ||
        !cli::readDecimal(v.substr(dots + 2), a, hi, b))
        return false;
    first = long(a), last = long(b);
    return true;
}

namespace {

const std::string kLevels = "1.." + std::to_string(kLevelCount);

// sweep --levels: "A..B" or "N,N,...".
bool readLevelList(const std::string& v, std::vector<int>& list) {
    // Emptied first, so a list given on the command line replaces what was there instead of adding
    // to it. A refused text can leave the items before the bad one behind: "3,x" leaves 3.
    list.clear();
    long x = 0, y = 0;
    long long one = 0;
    if (v.find("..") != std::string::npos) {
        if (!readLevelSpan(v, kLevelCount, x, y)) return false;
        for (long n = x; n <= y; ++n) list.push_back(int(n));
        return true;
    }
    std::istringstream in(v);
    std::string item;
    // getline yields no empty item after a final comma ("3," gives just "3"), so the return below
    // looks at the last character as well. It tests the list first because back() must not be
    // called on an empty string.
    while (std::getline(in, item, ','))
        if (cli::readDecimal(item, 1, kLevelCount, one))
            list.push_back(int(one));
        else
            return false;
    // "3,,4" and "3," leave an empty item behind.
    return !list.empty() && v.back() != ',';
}

// "B,L,U": three 0/1 flags.
bool readProps(const std::string& s, bool out[3]) {
    // With the length and both commas fixed, the flags sit at indexes 0, 2 and 4, which is what
    // s[2 * i] reads. "1,0,1" gives true, false, true. `out` may be partly written when a later
    // flag is refused.
    if (s.size() != 5 || s[1] != ',' || s[3] != ',') return false;
    for (int i = 0; i < 3; ++i) {
        const char c = s[2 * i];
        if (c != '0' && c != '1') return false;
        out[i] = c == '1';
    }
    return true;
}

// The folder option's name is a parameter because sweep uses --levels for its list of levels and
// so takes the folder as --dir, while bot takes it as --levels.
void addRunOptions(CLI::App& c, RunOptions& run, const std::string& levelsDirOption) {
    cli::addNumber(c, "--runs", run.runs, 1, 100000, "Games to play (a level's, for sweep)");
    cli::addNumber(c, "--seed", run.seed, 0, eng::Clock::kLatestFixedStart,
                   "The first game's clock start in seconds; game k starts at seed + k");
    cli::addNumber(c, "--jobs", run.jobs, 1, 256, "Worker processes");
    c.add_option("--assets", run.assets, "The package folder")->type_name("DIR");
    c.add_option(levelsDirOption, run.levelsDir, "The folder of level files (default: ASSETS/xml)")
        ->type_name("DIR");
}

// Every game's clock start must be one the clock accepts, not just the first.
bool lastSeedFits(const RunOptions& run) {
    // Games count from 0, so the last one starts at seed + runs - 1: seed 5 with 3 runs uses 5, 6
    // and 7. Each option can be within its own range while the sum is not.
    if (run.seed + run.runs - 1 <= eng::Clock::kLatestFixedStart) return true;
    usageError("--seed " + std::to_string(run.seed) + " with --runs " + std::to_string(run.runs) +
               " passes the latest clock start " + std::to_string(eng::Clock::kLatestFixedStart));
    return false;
}

void addPlay(CLI::App& app, PlayArgs& p) {
    CLI::App* c = app.add_subcommand(
        "play", "Play one level through synthesized touches and print a JSON line per move");
    c->footer(
        "MOVE is \"R,C>R2,C2\" (drag a piece onto its neighbour), \"tap:R,C\", \"prop:K:R,C\" (press\n"
        "prop bar button K, 1..4, then touch the cell), \"prop:5\" (five more moves), \"hint\" (the\n"
        "swap the game hints at on the board as it is, if any) or \"button:TAG\" (press the button with that "
        "tag in the\n"
        "topmost dialog). The profile is the installed one, as a new player has it.");
    c->add_option("--levels", p.levelsDir, "The folder of level files (default: ASSETS/xml)")
        ->type_name("DIR");
    cli::addNumber(*c, "--level", p.level, 1, kLevelCount, "The level to play")->required();
    cli::addNumber(*c, "--seed", p.seed, 0, eng::Clock::kLatestFixedStart, "The clock start in seconds");
    c->add_option("--layout", p.layoutFile, "A starting board as rows of type codes")->type_name("FILE");
    c->add_option("--profile", p.profileFile, "The profile to start from (default: ASSETS/PermanentData.xml)")
        ->type_name("FILE");
    c->add_option("--assets", p.assets, "The package folder")->type_name("DIR");
    // CLI11 runs the check before the callback, so the callback can ignore the result of
    // readProps. The check reads into a scratch array, which keeps a refused text from touching
    // p.props.
    c->add_option_function<std::string>(
         "--props", [&p](const std::string& v) { readProps(v, p.props); },
         "The three pre-level props (bomb, line piece, universal piece) as 0/1 flags, e.g. 1,0,1")
        ->type_name("B,L,U")
        ->check(cli::textCheck(
            [](const std::string& v) {
                bool b[3];
                return readProps(v, b);
            },
            "three 0/1 flags B,L,U"))
        ->default_str("0,0,0");
    cli::addNumber(*c, "--coins", p.coins, 0, 999999, "The profile's coins to start with (-1: as stored)");
    cli::addNumber(*c, "--lives", p.lives, 0, 99, "The profile's lives to start with (-1: as stored)");
    c->add_flag("--no-tutorials", p.noTutorials, "Switch the tutorials off in the profile");
    c->add_option("moves", p.moves, "The moves to play, in order")->type_name("MOVE...")->default_str("");
}

void addBot(CLI::App& app, BotArgs& b) {
    CLI::App* c = app.add_subcommand("bot", "Play a level many times with the bot and print a JSON summary");
    cli::addNumber(*c, "--level", b.level, 1, kLevelCount, "The level to play")->required();
    addRunOptions(*c, b.run, "--levels");
}

void addSweep(CLI::App& app, SweepArgs& s) {
    CLI::App* c =
        app.add_subcommand("sweep", "The bot over a range of levels; writes OUT/sweep.csv and OUT/sweep.svg");
    // default_str only sets the text that the help shows. Without the option the callback does not
    // run, and s.levels keeps the value it had.
    c->add_option_function<std::string>(
         "--levels", [&s](const std::string& v) { readLevelList(v, s.levels); },
         "The levels, A..B or N,N,...")
        ->type_name("LEVELS")
        ->check(cli::textCheck(
            [](const std::string& v) {
                std::vector<int> l;
                return readLevelList(v, l);
            },
            "A..B or N,N,... within " + kLevels))
        ->default_str(kLevels);
    addRunOptions(*c, s.run, "--dir");
    c->add_option("--out", s.outDir, "Where the CSV and the chart go")->type_name("DIR");
    c->add_option("--plan", s.planFile, "The level plan with each level's aimed win rate")->type_name("FILE");
    c->add_flag("--calibrate", s.calibrate,
                "Stop each game at its goals and write OUT/calibration.csv, one row a game");
}

void addValidate(CLI::App& app, ValidateOptions& v) {
    CLI::App* c = app.add_subcommand(
        "validate", "Check level files and the installed profile; one line per problem, status 1 if any");
    c->add_option("--levels", v.levelsDir, "The folder of level files (default: ASSETS/xml)")
        ->type_name("DIR");
    c->add_option("--assets", v.packageRoot, "The package folder")->type_name("DIR");
    c->add_option("--profile", v.profileFile, "The profile (default: ASSETS/PermanentData.xml)")
        ->type_name("FILE");
    c->add_option_function<std::string>(
         "--range",
         [&v](const std::string& s) {
             long a = 0, b = 0;
             readLevelSpan(s, kLevelCount, a, b);
             v.firstLevel = int(a), v.lastLevel = int(b);
         },
         "The levels to check")
        ->type_name("A..B")
        ->check(cli::textCheck(
            [](const std::string& s) {
                // These may stay unset: readLevelSpan writes them only on success, and only its
                // answer is used here.
                long a, b;
                return readLevelSpan(s, kLevelCount, a, b);
            },
            "A..B within " + kLevels))
        ->default_str(kLevels);
    cli::addNumber(*c, "--seeds", v.seeds, 0, 1000,
                   "Deals built per level to look for ready lines (0: none)");
    cli::addNumber(*c, "--moves", v.moves, 0, 100000, "Hinted moves played from each deal, timed in frames");
}

}  // namespace

// Returns -1 when `out` holds a command to run, otherwise the status to exit with. `out` must
// outlive the parse, since the options and callbacks refer to its members.
int parseSimCommandLine(int argc, const char* const* argv, const std::string& packageRoot,
                        const std::string& sourceRoot, SimCommand& out) {
    out.play.assets = out.bot.run.assets = out.sweep.run.assets = out.validate.packageRoot = packageRoot;
    // Set before the options are registered, so that a value on the command line overrides it. The
    // bot command keeps the default of RunOptions.
    out.sweep.run.runs = 30;
    // A worker process a core: the games are independent and the output
    // does not depend on the order they finish in.
    out.sweep.run.jobs = long(std::min<std::size_t>(eng::usableCores(), 256));
    out.sweep.outDir = sourceRoot + "/docs";
    out.sweep.planFile = sourceRoot + "/tools/levels/plan.txt";
    CLI::App app("Plays Plum Twist's levels on the headless backend and reports in JSON lines.",
                 "plumtwist-sim");
    app.footer(
        "Exit status: 0 done, 1 validate found problems or an output could not be written, 2 a bad "
        "command line.\n`plumtwist-sim COMMAND --help` describes a command's options.");
    const int rc = cli::parseCommandOptions(
        app,
        [&](CLI::App& a) {
            // Exactly one subcommand, which is why front() can be taken without a test once
            // parsing has succeeded.
            a.require_subcommand(1);
            addPlay(a, out.play);
            addBot(a, out.bot);
            addSweep(a, out.sweep);
            addValidate(a, out.validate);
            a.add_subcommand("bench", "Time hinted games on plain boards and every shipped level");
            // Named here: CLI11 alone would only say that a command is missing.
            const std::string first = argc > 1 ? argv[1] : "-";
            // Must follow the registrations above, because get_subcommands with a filter searches
            // the registered commands. The "-" used for a bare call, like a leading option such as
            // --help, skips this test and is left to CLI11.
            if (first[0] != '-' &&
                a.get_subcommands([&first](CLI::App* sub) { return sub->get_name() == first; }).empty())
                throw CLI::ValidationError("unknown command \"" + first + "\"");
        },
        argc, argv, [](const std::string& line) { usageError(line); });
    // A bare call is a usage error, answered with the list of commands too.
    if (rc == 2 && argc <= 1) std::fputs(app.help().c_str(), stderr);
    if (rc >= 0) return rc;
    // Without a filter, get_subcommands gives the commands that were parsed, not all those
    // registered.
    out.name = app.get_subcommands().front()->get_name();
    // Tested only for the chosen command. lastSeedFits has already printed the reason, so the
    // status is all that is left to return.
    if (out.name == "bot" && !lastSeedFits(out.bot.run)) return 2;
    if (out.name == "sweep" && !lastSeedFits(out.sweep.run)) return 2;
    // Filled in after parsing because --assets may have moved the package: with --assets /p and no
    // --levels the folder becomes /p/xml.
    if (out.validate.levelsDir.empty()) out.validate.levelsDir = out.validate.packageRoot + "/xml";
    return -1;
}
