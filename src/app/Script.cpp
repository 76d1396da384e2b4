/*
 * Turns script text into a list of ScriptCommand values, one for each line that holds a command.
 * parseScript cuts the text into lines and words; parseLine matches the first word, checks the
 * others and fills the fields which that command uses. A rejected word leaves its reason in `why`,
 * and parseScript puts the line number in front of it. Parsing stops at the first bad line, and
 * the caller's list is replaced only when the whole text was good.
 */
#include "app/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/Clock.h"

namespace {

using Kind = ScriptCommand::Kind;
using Phase = eng::EventDispatcher::TouchPhase;

// Times and coordinates past these are typing mistakes, not plans.
constexpr double kMaxSeconds = 24 * 3600;
constexpr double kMaxCoordinate = 100000;

// The whole word must be a number: "1.5x" stops at the x and fails. "inf" and "nan" are words
// strtod accepts, so isfinite turns them away. `out` is written only on success.
bool number(const std::string& s, double& out) {
    if (s.empty()) return false;
    // strtod leaves errno alone when it succeeds, so an old error would otherwise reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Base 10 only: "010" is ten, while "0x10" and "1.5" stop early and fail. A value too big for long
// is caught through errno.
bool integer(const std::string& s, long& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// Needs at least one word in `w`. On false, `c` may be partly filled and must be dropped.
bool parseLine(const std::vector<std::string>& w, ScriptCommand& c, std::string& why) {
    const std::string& verb = w[0];
    // n counts the words after the verb, so "tap 10 20" has size 3 for n = 2. It has to run before
    // w[1] and later words are read; the && chains below depend on that order.
    auto args = [&](std::size_t n) {
        if (w.size() == n + 1) return true;
        why = verb + " takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments");
        return false;
    };
    auto seconds = [&](const std::string& s, double& out) {
        if (number(s, out) && out >= 0 && out <= kMaxSeconds) return true;
        why = "\"" + s + "\" is not a time in seconds";
        return false;
    };
    // The limit holds on both sides of zero, so -20 passes as a point outside the left or bottom
    // edge.
    auto coord = [&](const std::string& s, float& out) {
        double v = 0;
        if (!number(s, v) || std::fabs(v) > kMaxCoordinate) {
            why = "\"" + s + "\" is not a coordinate";
            return false;
        }
        out = float(v);
        return true;
    };

    if (verb == "wait") {
        c.kind = Kind::Wait;
        return args(1) && seconds(w[1], c.seconds);
    }
    if (verb == "frame") {
        c.kind = Kind::Frame;
        // The double is only for the range check. The word is then read again as a float, because
        // rounding to double and then to float can end on a neighbouring value.
        if (!args(1) || !seconds(w[1], c.seconds)) return false;
        // The exact float the recording stepped with.
        c.seconds = double(std::strtof(w[1].c_str(), nullptr));
        return true;
    }
    if (verb == "tap") {
        c.kind = Kind::Tap;
        return args(2) && coord(w[1], c.x1) && coord(w[2], c.y1);
    }
    if (verb == "drag") {
        c.kind = Kind::Drag;
        return args(5) && coord(w[1], c.x1) && coord(w[2], c.y1) && coord(w[3], c.x2) && coord(w[4], c.y2) &&
               seconds(w[5], c.seconds);
    }
    // Checks only the range 0..9. Whether the running board has such a cell is asked when the
    // command is played.
    auto cell = [&](const std::string& s, int& out) {
        long v = 0;
        if (!integer(s, v) || v < 0 || v > 9) {
            why = "\"" + s + "\" is not a board row or column (0..9)";
            return false;
        }
        out = int(v);
        return true;
    };
    if (verb == "tapcell") {
        c.kind = Kind::TapCell;
        return args(2) && cell(w[1], c.row) && cell(w[2], c.col);
    }
    if (verb == "dragcell") {
        c.kind = Kind::DragCell;
        // No time is given in the script for this verb; 0.1 s becomes 6 drag frames in
        // ScriptPlayer.
        c.seconds = 0.1;
        return args(4) && cell(w[1], c.row) && cell(w[2], c.col) && cell(w[3], c.row2) && cell(w[4], c.col2);
    }
    if (verb == "touch") {
        c.kind = Kind::Touch;
        if (!args(4)) return false;
        const std::string& p = w[1];
        if (p == "began")
            c.phase = Phase::BEGAN;
        else if (p == "moved")
            c.phase = Phase::MOVED;
        else if (p == "ended")
            c.phase = Phase::ENDED;
        else if (p == "cancelled")
            c.phase = Phase::CANCELLED;
        else {
            why = "touch phase \"" + p + "\" is not began, moved, ended or cancelled";
            return false;
        }
        long id = 0;
        // The upper limit also keeps the id within int for the cast below.
        if (!integer(w[2], id) || id < 0 || id > 1000) {
            why = "\"" + w[2] + "\" is not a touch id";
            return false;
        }
        c.touchId = int(id);
        return coord(w[3], c.x1) && coord(w[4], c.y1);
    }
    if (verb == "key") {
        c.kind = Kind::Key;
        // The size is tested first, so w[1] is read only when it exists. Plain "key back" leaves
        // keyState at 0, a press and a release.
        if (w.size() < 2 || w.size() > 3 || w[1] != "back") {
            why = "only \"key back\" (optionally down or up) is known";
            return false;
        }
        if (w.size() == 3) {
            if (w[2] == "down")
                c.keyState = 1;
            else if (w[2] == "up")
                c.keyState = 2;
            else {
                why = "key state \"" + w[2] + "\" is not down or up";
                return false;
            }
        }
        return true;
    }
    if (verb == "shot") {
        c.kind = Kind::Shot;
        if (!args(1)) return false;
        c.file = w[1];
        return true;
    }
    if (verb == "seed") {
        c.kind = Kind::Seed;
        if (!args(1)) return false;
        if (!integer(w[1], c.seed) || c.seed < 0 || c.seed > eng::Clock::kLatestFixedStart) {
            why = "\"" + w[1] + "\" is not a seed from 0 to " + std::to_string(eng::Clock::kLatestFixedStart);
            return false;
        }
        return true;
    }
    if (verb == "level") {
        c.kind = Kind::Level;
        if (!args(1)) return false;
        // The level number travels in the seed field, and ScriptPlayer tells the two apart by
        // kind.
        if (!integer(w[1], c.seed) || c.seed < 1 || c.seed > 150) {
            why = "\"" + w[1] + "\" is not a level from 1 to 150";
            return false;
        }
        return true;
    }
    if (verb == "clock") {
        c.kind = Kind::Clock;
        if (!args(1)) return false;
        // Unlike a seed, a clock start may have a fraction. It has its own limit instead of the
        // one-day limit of `seconds`.
        if (!number(w[1], c.seconds) || c.seconds < 0 || c.seconds > double(eng::Clock::kLatestFixedStart)) {
            why = "\"" + w[1] + "\" is not a clock start in seconds from 0 to " +
                  std::to_string(eng::Clock::kLatestFixedStart);
            return false;
        }
        return true;
    }
    if (verb == "buy") {
        c.kind = Kind::Buy;
        if (!args(1)) return false;
        if (!integer(w[1], c.seed) || c.seed < 0 || c.seed > 5) {
            why = "\"" + w[1] + "\" is not a coin pack from 0 to 5";
            return false;
        }
        return true;
    }
    if (verb == "quit" || verb == "background" || verb == "foreground") {
        c.kind = verb == "quit" ? Kind::Quit : verb == "background" ? Kind::Background : Kind::Foreground;
        return args(0);
    }
    why = "unknown command \"" + verb + "\"";
    return false;
}

}  // namespace

// An empty text is a valid script with no commands. On failure `out` keeps what it held before.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    std::vector<ScriptCommand> cmds;
    std::istringstream in(text);
    std::string line;
    bool started = false;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        // "tap 10 20 # left" gives three words, while the # inside "a#1.png" is kept as part of
        // the name.
        std::vector<std::string> w;
        // A word starting with # begins a comment, to the end of the line.
        for (std::string s; words >> s && s[0] != '#';) w.push_back(s);
        // Skipped lines still count in n, so error messages match the line numbers of the file.
        // This also guarantees parseLine its first word.
        if (w.empty()) continue;
        ScriptCommand c;
        c.line = n;
        std::string why;
        if (!parseLine(w, c, why)) {
            error = "line " + std::to_string(n) + ": " + why;
            return false;
        }
        // Header commands may come in any order among themselves; the first command of another
        // kind closes the header for good.
        bool header = c.kind == Kind::Seed || c.kind == Kind::Clock || c.kind == Kind::Level;
        if (header && started) {
            error = "line " + std::to_string(n) + ": " + w[0] + " must come before every other command";
            return false;
        }
        started = started || !header;
        cmds.push_back(std::move(c));
    }
    out = std::move(cmds);
    return true;
}
