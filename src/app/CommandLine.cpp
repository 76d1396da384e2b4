/*
 * Turns argv into a filled CommandLine and works out where saves go when no directory was named.
 * The options are bound straight to the fields of the caller's struct, so parsing writes them as
 * it goes; the seed alone passes through a local. Rules about a single option sit beside that
 * option, and rules about two options run afterwards, once all values are known. A refusal of
 * either kind is logged and gives 2.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/CommandOptions.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {

// The checks that need two options at once.
bool crossCheck(const CommandLine& out, std::string& error) {
    // The same file under another name (./s.txt, a link) counts as the same.
    std::error_code ec;
    // Equal text is tested first because equivalent() finds no match for files that do not exist
    // yet. Its failures go to ec and count as "different" instead of throwing.
    if (!out.script.empty() && !out.record.empty() &&
        (out.script == out.record || std::filesystem::equivalent(out.script, out.record, ec))) {
        error = "--record would overwrite the script it plays";
        return false;
    }
    // Without the empty test, leaving out both --stats and --script would compare "" with "" and
    // refuse a plain start.
    if (!out.stats.empty() && (out.stats == out.script || out.stats == out.record)) {
        error = "--stats would overwrite the script or the recording";
        return false;
    }
    return true;
}

}  // namespace

int parseCommandLine(int argc, const char* const* argv, CommandLine& out) {
    CLI::App app("Plum Twist, the fruit match-3 puzzle game, on the desktop.", "plumtwist");
    app.footer(
        "Exit status: 0 done, 1 the game could not start or an output file (--record, --stats, a shot)\n"
        "could not be written, 2 a bad command line or script, 3 no window or OpenGL ES 2 context,\n"
        "4 another copy of the game runs on the same data directory.");
    const std::map<std::string, CommandLine::Store> stores = {{"ask", CommandLine::Store::Ask},
                                                              {"approve", CommandLine::Store::Approve},
                                                              {"decline", CommandLine::Store::Decline}};
    long seed = 0;
    const int rc = cli::parseCommandOptions(
        app,
        [&](CLI::App& a) {
            a.add_flag("--offscreen", out.offscreen, "Draw into an offscreen surface; no window, no sound");
            // The range starts at 1, so a typed "--level 0" is refused; 0 only ever means that the
            // option was left out.
            cli::addNumber(a, "--level", out.level, 1, 150,
                           "Start straight into this level (0, the default: the normal start)");
            a.add_option("--script", out.script,
                         "Play this script (a recording, or commands by hand) instead of the player")
                ->type_name("FILE");
            a.add_option("--record", out.record, "Write the session as a script that --script replays")
                ->type_name("FILE");
            a.add_flag("--fixed-step", out.fixedStep, "Step every frame by 1/60 s whatever the time taken");
            cli::addNumber(a, "--seed", seed, 0, eng::Clock::kLatestFixedStart,
                           "Seed the random numbers and fix the clock's start at this many seconds "
                           "(default: the time now)");
            a.add_option("--data-dir", out.dataDir,
                         "The data directory (default: $XDG_DATA_HOME/plumtwist, else "
                         "~/.local/share/plumtwist, else ./plumtwist-data)")
                ->type_name("DIR");
            a.add_option("--assets", out.assets, "The package folder (default: the source tree's assets)")
                ->type_name("DIR");
            // The check runs before the callback, so at() meets only known words and cannot throw.
            // Matching is exact: "Ask" is refused. default_str only feeds the help text; the real
            // default is the field's initial value.
            a.add_option_function<std::string>(
                 "--store", [&](const std::string& v) { out.store = stores.at(v); },
                 "The test store's answer to a purchase")
                ->type_name("ask|approve|decline")
                ->check(cli::textCheck([&](const std::string& v) { return stores.count(v) > 0; },
                                       "ask, approve or decline"))
                ->default_str("ask");
            a.add_option("--stats", out.stats, "Write one line of frame statistics per frame, as CSV")
                ->type_name("FILE");
        },
        argc, argv, [](const std::string& line) { eng::log("%s", line.c_str()); });
    // Help or a refusal ends here, possibly with out partly filled, so callers should use out only
    // after -1.
    if (rc >= 0) return rc;
    // Both "--seed 0" and no seed leave the local at 0; the count tells them apart.
    if (app.count("--seed")) {
        out.hasSeed = true;
        out.seed = seed;
    }
    std::string error;
    if (!crossCheck(out, error)) {
        eng::log("%s", error.c_str());
        return 2;
    }
    return -1;
}

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset, otherwise the result would be "/plumtwist"
    // at the file system's root.
    if (xdg && *xdg) return std::string(xdg) + "/plumtwist";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/plumtwist";
    return "plumtwist-data";
}
