// plumtwist-sim sweep: the bot over a range of levels on worker processes,
// a progress bar on a terminal, and under docs/ a CSV (one row a level) and
// an SVG chart of win rate and mean stars against the planned win rate.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "Batch.h"
#include "BotCommand.h"
#include "platform/BoundedFile.h"
#include "profile/LevelProgress.h"

namespace {

// The planned win rate of each level: the plan's "aim=P" words (percent).
// Levels without one (the hand-made 1..10) aim at kDefaultAim.
constexpr double kDefaultAim = 0.9;

// A plan is some hundred short lines; 1 MiB is far past any real one.
constexpr std::size_t kPlanMaxBytes = std::size_t{1} << 20;

// Fills `aims` from the plan and leaves out levels without an aim, so the caller's default stands
// for them. An unreadable plan is reported here; the caller only has to stop.
bool readAims(const std::string& planFile, std::map<int, double>& aims) {
    std::string text, why;
    if (!eng::readBoundedFile(planFile, kPlanMaxBytes, text, why)) {
        usageError("--plan " + planFile + ": " + why);
        return false;
    }
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Cuts off a comment. Without a '#' find gives npos, and substr then keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        int level = 0;
        // Blank lines and lines that do not begin with a number are passed over without a message.
        if (!(words >> level)) continue;
        std::string w;
        // The aim may stand anywhere after the level: "12 foo aim=85" stores 0.85 for level 12. If
        // a level is given twice, the later aim wins.
        while (words >> w)
            if (w.rfind("aim=", 0) == 0) aims[level] = std::atof(w.c_str() + 4) / 100.0;
    }
    return true;
}

// Closes a written file; false, said in one line, when any of it was lost
// (a full disk, a folder that is not there).
bool closed(std::ofstream& out, const std::string& path) {
    // The stream buffers its output, so a full disk may show only when close flushes it. That is
    // why fail is asked after closing; it also reports an earlier failed open or write.
    out.close();
    if (!out.fail()) return true;
    std::fprintf(stderr, "plumtwist-sim: cannot write %s\n", path.c_str());
    return false;
}

// One level's games and the figures worked out from them. Nothing is cached, so the figures are
// right at any time, even while games are still being added.
struct LevelRow {
    int level = 0;
    std::vector<BotGameResult> games;
    double aim = kDefaultAim;
    int wins() const {
        int n = 0;
        for (const BotGameResult& g : games) n += g.result == "won";
        return n;
    }
    // A level without games rates 0 instead of dividing by zero.
    double winRate() const { return games.empty() ? 0 : double(wins()) / double(games.size()); }
    // Games not won add no stars but still count in the divisor: four games, two of them won with
    // 3 and 1 stars, give 4 / 4 = 1.0.
    double meanStars() const {
        double s = 0;
        for (const BotGameResult& g : games) s += g.result == "won" ? g.stars : 0;
        return games.empty() ? 0 : s / double(games.size());
    }
    // One won game with three stars is enough: this asks whether the bot can reach them, not how
    // often.
    bool threeStars() const {
        for (const BotGameResult& g : games)
            if (g.result == "won" && g.stars == 3) return true;
        return false;
    }
};

std::string fmt(double v, int decimals = 3) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Writes one row a level in the order of `rows`. The header and the row below are separate lists,
// so a column added to one must be added at the same place in the other.
bool writeCsv(const std::string& path, const std::vector<LevelRow>& rows) {
    std::ofstream out(path);
    out << "level,runs,wins,win_rate,aim,stars0,stars1,stars2,stars3,mean_stars,"
           "mean_score,sd_score,max_score,mean_left,sd_left,left_unit,"
           "mean_moves,mean_reshuffles,hangs,errors\n";
    for (const LevelRow& r : rows) {
        int stars[4] = {0, 0, 0, 0}, hangs = 0, errors = 0;
        double score = 0, score2 = 0, left = 0, left2 = 0, moves = 0, resh = 0;
        int maxScore = 0;  // the top bar shows six digits: curve.py checks this stays under a million
        bool timed = false;
        const int wins = r.wins();
        for (const BotGameResult& g : r.games) {
            // stars0 holds every game that was not won as well as wins without a star, so the four
            // columns add up to the number of runs. The clamp keeps the index inside the array.
            stars[g.result == "won" ? std::max(0, std::min(3, g.stars)) : 0] += 1;
            hangs += g.result == "hung";
            // Both a game that reported an error and one whose worker gave no readable result land
            // in the errors column; hangs are counted apart.
            errors += g.result == "error" || g.result == "died";
            score += g.score;
            // The cast comes before the product, so the square is computed in double: a score of
            // 100000 squared would not fit a 32-bit int.
            score2 += double(g.score) * g.score;
            maxScore = std::max(maxScore, g.score);
            // What was left over is summed for won games only, so its mean and deviation are
            // divided by the wins and not by the runs.
            if (g.result == "won") {
                left += g.left;
                left2 += double(g.left) * g.left;
            }
            moves += g.moves;
            resh += g.reshuffles;
            timed = timed || g.timed;
        }
        // With no games or no wins the sums are 0, and dividing by 1 writes plain zeros instead of
        // nan.
        const double n = r.games.empty() ? 1 : double(r.games.size());
        const double w = wins ? double(wins) : 1;
        // Standard deviation over the whole set from the sum and the sum of squares. Scores 100
        // and 200 give s = 300 and s2 = 50000, so 25000 - 150 * 150 = 2500 and the result is 50.
        // When all values are equal, rounding can push the difference just below zero; max keeps
        // sqrt from returning nan.
        auto sd = [](double s, double s2, double k) {
            const double m = s / k;
            return std::sqrt(std::max(0.0, s2 / k - m * m));
        };
        out << r.level << ',' << r.games.size() << ',' << wins << ',' << fmt(r.winRate()) << ','
            << fmt(r.aim, 2) << ',' << stars[0] << ',' << stars[1] << ',' << stars[2] << ',' << stars[3]
            << ',' << fmt(r.meanStars()) << ',' << fmt(score / n, 0) << ',' << fmt(sd(score, score2, n), 0)
            << ',' << maxScore << ',' << fmt(left / w, 2) << ',' << fmt(sd(left, left2, w), 2) << ','
            << (timed ? "seconds" : "moves") << ',' << fmt(moves / n, 1) << ',' << fmt(resh / n, 2) << ','
            << hangs << ',' << errors << '\n';
    }
    return closed(out, path);
}

// The chart: win rate (0..1, left axis) and mean stars (0..3, right axis)
// per level, with the planned win rate dashed behind them.
bool writeSvg(const std::string& path, const std::vector<LevelRow>& rows, const std::string& caption) {
    // The margins leave room for the title above and the labels at the sides and below. The plot
    // itself is 860 wide and 310 high.
    const double W = 960, H = 400, left = 50, right = 50, top = 40, bottom = 50;
    const double pw = W - left - right, ph = H - top - bottom;
    const int first = rows.empty() ? 1 : rows.front().level, last = rows.empty() ? 1 : rows.back().level;
    // Spreads the levels evenly between the margins: for 1..101, level 51 sits at 50 + 860 * 50 /
    // 100 = 480. A single level is put in the middle, since last - first would be a division by
    // zero.
    auto x = [&](int level) {
        return left + (last == first ? pw / 2 : pw * (level - first) / double(last - first));
    };
    // SVG's y grows downwards, so the value is flipped: 1 lies at 40, the top of the plot, and 0
    // at 350.
    auto y = [&](double v) { return top + ph * (1.0 - v); };
    std::ofstream out(path);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H
        << "\" viewBox=\"0 0 " << W << ' ' << H << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    out << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    out << "<text x=\"" << left
        << "\" y=\"22\" font-size=\"15\">Bot sweep: win rate and mean stars per level</text>\n";
    out << "<text x=\"" << W - right << "\" y=\"22\" text-anchor=\"end\" fill=\"#666\">" << caption
        << "</text>\n";
    // Five lines serve both axes: the one at 0.75 is labelled 75% on the left and 2.25 stars on
    // the right. The 4 added to y sets the text's baseline a little lower, so that the label looks
    // centred on its line.
    for (int i = 0; i <= 4; ++i) {
        const double v = i / 4.0;
        out << "<line x1=\"" << left << "\" x2=\"" << W - right << "\" y1=\"" << y(v) << "\" y2=\"" << y(v)
            << "\" stroke=\"#e4e4e4\"/>\n";
        out << "<text x=\"" << left - 6 << "\" y=\"" << y(v) + 4 << "\" text-anchor=\"end\" fill=\"#2a6fdb\">"
            << int(v * 100) << "%</text>\n";
        out << "<text x=\"" << W - right + 6 << "\" y=\"" << y(v) + 4 << "\" fill=\"#d9822b\">"
            << fmt(v * 3, 2) << "</text>\n";
    }
    for (int level = first; level <= last; ++level) {
        // Marks the first level and every tenth: a sweep of 3..25 gets 3, 10 and 20.
        if (level % 10 != 0 && level != first) continue;
        out << "<line x1=\"" << x(level) << "\" x2=\"" << x(level) << "\" y1=\"" << top << "\" y2=\""
            << top + ph << "\" stroke=\"#f0f0f0\"/>\n";
        out << "<text x=\"" << x(level) << "\" y=\"" << top + ph + 16 << "\" text-anchor=\"middle\">" << level
            << "</text>\n";
    }
    out << "<text x=\"" << left + pw / 2 << "\" y=\"" << H - 12 << "\" text-anchor=\"middle\">level</text>\n";
    // Draws one value of each row as a line. `value` has to return 0..1, the range y maps onto the
    // plot.
    auto polyline = [&](const char* colour, const char* extra, auto value) {
        out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"1.8\" " << extra
            << " points=\"";
        for (const LevelRow& r : rows) out << fmt(x(r.level), 1) << ',' << fmt(y(value(r)), 1) << ' ';
        out << "\"/>\n";
    };
    // Later shapes cover earlier ones in SVG, so the plan goes in first and the win rate last.
    polyline("#9a9a9a", "stroke-dasharray=\"5,4\"", [](const LevelRow& r) { return r.aim; });
    // Three stars are the top of the right axis, so the mean is divided by 3 to share the scale of
    // the win rate.
    polyline("#d9822b", "", [](const LevelRow& r) { return r.meanStars() / 3.0; });
    polyline("#2a6fdb", "", [](const LevelRow& r) { return r.winRate(); });
    for (const LevelRow& r : rows)
        out << "<circle cx=\"" << fmt(x(r.level), 1) << "\" cy=\"" << fmt(y(r.winRate()), 1)
            << "\" r=\"2.2\" fill=\"#2a6fdb\"><title>level " << r.level << ": " << r.wins() << "/"
            << r.games.size() << " won, mean stars " << fmt(r.meanStars(), 2) << "</title></circle>\n";
    const double ly = top + 14;
    const struct {
        const char* colour;
        const char* dash;
        const char* name;
    } legend[] = {{"#2a6fdb", "", "win rate (left)"},
                  {"#d9822b", "", "mean stars (right)"},
                  {"#9a9a9a", "5,4", "planned win rate"}};
    double lx = left + 10;
    for (const auto& l : legend) {
        // A solid line has an empty dash, which is written as "none" to keep the attribute valid.
        out << "<line x1=\"" << lx << "\" x2=\"" << lx + 24 << "\" y1=\"" << ly << "\" y2=\"" << ly
            << "\" stroke=\"" << l.colour << "\" stroke-width=\"2\" stroke-dasharray=\""
            << (*l.dash ? l.dash : "none") << "\"/>\n";
        out << "<text x=\"" << lx + 30 << "\" y=\"" << ly + 4 << "\">" << l.name << "</text>\n";
        // Fixed spacing between entries; a longer name needs a larger step or it runs into the
        // next entry.
        lx += 170;
    }
    out << "</svg>\n";
    return closed(out, path);
}

// Redraws one line in place: the carriage return goes back to its start and no newline is sent.
// The precision in %.*s cuts each 40-character string to length. With 30 of 120 games done after
// 60 seconds, 10 marks are filled and 60 * 90 / 30 = 180 seconds, 3m00s, are left. Before the
// first game is done the estimate is 0.
void progress(int done, int total, double secs, int level) {
    const int width = 40;
    const int fill = total ? done * width / total : width;
    const double eta = done ? secs * (total - done) / done : 0;
    std::fprintf(stderr, "\r[%.*s%.*s] %d/%d games  level %d  %dm%02ds  ~%dm%02ds left ", fill,
                 "########################################", width - fill,
                 "........................................", done, total, level, int(secs) / 60,
                 int(secs) % 60, int(eta) / 60, int(eta) % 60);
    std::fflush(stderr);
}

}  // namespace

// Runs each level `runs` times with consecutive seeds, gathers the results by level and writes
// either the calibration file or the CSV and the chart. Returns 2 for an unreadable plan, 1 when a
// file could not be written and 0 otherwise; lost or hung games show in the figures, not in the
// status.
int sweepRun(const SweepArgs& args) {
    const RunOptions& run = args.run;
    const std::string& outDir = args.outDir;
    const bool calibrate = args.calibrate;
    std::vector<int> list = args.levels;
    const long runs = run.runs, seed = run.seed, jobs = run.jobs;
    std::map<int, double> aims;
    if (!readAims(args.planFile, aims)) return 2;
    if (list.empty())
        for (int n = 1; n <= kLevelCount; ++n) list.push_back(n);
    // rows[i] belongs to list[i] throughout. Results are filed by this position and not by level
    // number, so a level listed twice keeps two separate rows.
    std::vector<LevelRow> rows(list.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].level = list[i];
        auto a = aims.find(rows[i].level);
        if (a != aims.end()) rows[i].aim = a->second;
    }
    const int total = int(rows.size() * std::size_t(runs));
    // The bar goes to standard error and only when that is a terminal, so a redirected log is not
    // filled with redrawn lines.
    const bool bar = isatty(2);
    const auto t0 = std::chrono::steady_clock::now();
    int done = 0;
    // Task t stands for one game: t / runs picks the level and t % runs the seed. With 20 runs
    // from seed 1, task 45 is the third level in the list with seed 6. Both callbacks must use the
    // same split, or results end up under the wrong level.
    runForked(
        total, int(jobs),
        [&](int t) {
            // The result goes back as one line of text, which the second callback parses; a field
            // that toLine and fromLine do not both carry is lost on the way.
            BotGameOptions o;
            o.driver.packageRoot = run.assets;
            o.driver.levelsDir = run.levelsDir;
            o.driver.level = list[std::size_t(t / runs)];
            o.driver.clockStart = double(seed + t % runs);
            o.stopAtGoals = calibrate;
            return playBotGame(o).toLine();
        },
        [&](int t, const std::string& line) {
            BotGameResult r;
            // A line that cannot be parsed still becomes a game, with its level and seed worked
            // out from t. So each reported task adds one game, and a lost one lowers the win rate
            // instead of vanishing from it.
            if (!BotGameResult::fromLine(line, r)) {
                r.level = list[std::size_t(t / runs)];
                r.seed = seed + t % runs;
                r.result = "died";
                r.note = "worker died";
            }
            rows[std::size_t(t / runs)].games.push_back(r);
            ++done;
            if (bar)
                progress(done, total,
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
                         r.level);
        });
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Ends the bar's line, so that later messages start on a line of their own.
    if (bar) std::fprintf(stderr, "\n");
    // Takes the first and last entry as given: a list of 3, 7, 12 is shown as 3..12.
    std::string range = std::to_string(list.front()) + ".." + std::to_string(list.back());
    // The last seed is included: 20 runs from seed 1 read "seeds 1..20".
    const std::string caption = range + ", " + std::to_string(runs) + " runs a level, seeds " +
                                std::to_string(seed) + ".." + std::to_string(seed + runs - 1);
    // Calibration ends here: no chart, CSV of averages or level summaries are made.
    if (calibrate) {
        // One row a game: what tools/levels/calibrate.py needs to set the limits.
        std::ofstream out(outDir + "/calibration.csv");
        out << "level,seed,result,needed,timed\n";
        for (const LevelRow& r : rows)
            for (const BotGameResult& g : r.games)
                out << g.level << ',' << g.seed << ',' << g.result << ',' << g.needed << ','
                    << (g.timed ? 1 : 0) << '\n';
        // Closed before the summary is printed, so the file is complete by the time a reader sees
        // its name.
        const bool written = closed(out, outDir + "/calibration.csv");
        std::printf("{\"type\":\"calibration\", \"games\":%d, \"wallSeconds\":%d, \"csv\":\"%s\"}\n", total,
                    int(secs + 0.5), (outDir + "/calibration.csv").c_str());
        return written ? 0 : 1;
    }
    // Both are tried, and the summary printed, whatever is lost: a long
    // sweep's results are not thrown away for a mistyped --out.
    const bool csv = writeCsv(outDir + "/sweep.csv", rows);
    // writeSvg stands first because && skips its right side: with csv first, a failed CSV would
    // keep the chart from being written.
    const bool written = writeSvg(outDir + "/sweep.svg", rows, caption) && csv;
    int under10 = 0, early = 0, three = 0, hangs = 0;
    std::string weak;
    for (const LevelRow& r : rows) {
        std::printf("%s\n", summaryJson(r.level, r.games).c_str());
        // Strictly below a tenth: 2 wins in 20 runs are not weak, 1 win is. Each number is added
        // with a space before it, so a non-empty list starts with one.
        if (r.winRate() < 0.1) {
            ++under10;
            weak += " " + std::to_string(r.level);
        }
        // The first ten levels are held to a higher bar, 80 percent, and are counted apart; one of
        // them can be in both counts.
        if (r.level <= 10 && r.winRate() < 0.8) ++early;
        three += r.threeStars();
        for (const BotGameResult& g : r.games) hangs += g.result == "hung";
    }
    // The closing line sums up all levels, after one line for each. Adding 0.5 before the cast
    // rounds the time to the nearest second: 2.6 becomes 3.
    std::printf(
        "{\"type\":\"sweep\", \"levels\":\"%s\", \"runs\":%ld, \"jobs\":%ld, \"wallSeconds\":%d, "
        "\"levelsUnder10pct\":%d, \"weak\":\"%s\", \"firstTenUnder80pct\":%d, \"levelsWithThreeStars\":%d, "
        "\"hangs\":%d, \"csv\":\"%s\", \"chart\":\"%s\"}\n",
        range.c_str(), runs, jobs, int(secs + 0.5), under10, weak.c_str(), early, three, hangs,
        (outDir + "/sweep.csv").c_str(), (outDir + "/sweep.svg").c_str());
    return written ? 0 : 1;
}
