// What the command lines of plumtwist and plumtwist-sim share: strict
// decimal numbers in a range, the option defaults, and the one place where
// CLI11's exceptions are caught.
//
// CLI11 reports a bad command line by throwing. The game uses no
// exceptions: they stay inside parseCommandOptions, which turns each into
// an exit status, and nothing else here may throw past it.
#pragma once

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

namespace cli {

// The whole text as a decimal number within lo..hi. No sign but '-', no
// spaces, no hex or octal (CLI11's own conversion would read "010" as 8).
// 64 bits wide everywhere: a long is 32 in the web build.
inline bool readDecimal(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty() || s.size() > 20) return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!(s[i] >= '0' && s[i] <= '9') && !(i == 0 && s[i] == '-' && s.size() > 1)) return false;
    char* end = nullptr;
    errno = 0;  // out of range: strtoll clamps and says so only here
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Checks a number and rewrites it as plain decimal, so that what CLI11
// converts afterwards is exactly the number checked.
inline CLI::Validator decimalIn(long long lo, long long hi) {
    const std::string range = std::to_string(lo) + ".." + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, range](std::string& v) {
            long long n = 0;
            if (!readDecimal(v, lo, hi, n)) return "\"" + v + "\" is not a whole number in " + range;
            v = std::to_string(n);
            return std::string();
        },
        "in " + range);
}

// A check of a text option: ok(text) decides, `wants` says what is wanted.
template <typename Ok>
CLI::Validator textCheck(Ok ok, const std::string& wants) {
    return CLI::Validator(
        [ok, wants](std::string& v) { return ok(v) ? std::string() : "\"" + v + "\" is not " + wants; }, "");
}

// The range is cut to what T holds, so that no accepted number wraps.
template <typename T>
CLI::Option* addNumber(CLI::App& app, const std::string& name, T& out, long long lo, long long hi,
                       const std::string& what) {
    if (hi > (long long)std::numeric_limits<T>::max()) hi = (long long)std::numeric_limits<T>::max();
    return app.add_option(name, out, what)->type_name("N")->transform(decimalIn(lo, hi));
}

// Every option shows its default in --help; an option given twice keeps the
// last value, as the hand-written parsers before did.
inline void setOptionDefaults(CLI::App& app) {
    app.option_defaults()->always_capture_default()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// Builds the command line's options with build(app) and parses argv.
// Returns -1 when the program should go on, 0 after --help (printed on
// standard output), 2 after one line on standard error that names the
// option or value it refused.
// report(line) writes the refusal the program's way (its log, its prefix).
template <typename Build, typename Report>
int parseCommandOptions(CLI::App& app, Build build, int argc, const char* const* argv, Report report) {
    try {
        setOptionDefaults(app);
        build(app);
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        report(std::string(e.what()) + " (see --help)");
        return 2;
    } catch (const CLI::Error& e) {
        // An option table that CLI11 cannot build: a bug here, not the user's.
        report(std::string("the command line cannot be read: ") + e.what());
        return 2;
    }
    return -1;
}

}  // namespace cli
