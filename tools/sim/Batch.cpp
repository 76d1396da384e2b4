/*
 * Plays whole levels with the bot, spreads such games over forked workers and condenses their
 * results into one JSON object. A result crosses from worker to parent as one line of text:
 * toLine() writes it in the child, fromLine() reads it back in the parent. The parent sends a
 * worker one task number at a time down a pipe and waits on the answers with poll(), so a slow
 * game holds up only its own worker. A negative number or a closed pipe ends a worker.
 */
#include "Batch.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "BotPolicy.h"
#include "SimOutput.h"
#include "board/GameScene.h"
#include "kit/LevelDriver.h"
#include "platform/Headless.h"
#include "platform/Log.h"

// The fields are split by spaces, so the note, which may hold spaces itself, comes last, and an
// empty one is written as "-". A won game with 6 moves left of 20 may read "12 7 won 3 4500 6 14 0
// 0 14 -". Newlines become spaces because the parent takes a newline as the end of the answer.
std::string BotGameResult::toLine() const {
    std::ostringstream s;
    s << level << ' ' << seed << ' ' << result << ' ' << stars << ' ' << score << ' ' << left << ' ' << moves
      << ' ' << reshuffles << ' ' << (timed ? 1 : 0) << ' ' << needed << ' ' << (note.empty() ? "-" : note);
    std::string line = s.str();
    for (char& c : line)
        if (c == '\n') c = ' ';
    return line;
}

// Returns false when one of the ten leading fields is missing or malformed; the bare line "died"
// already fails at the level number. `out` may then be partly overwritten.
bool BotGameResult::fromLine(const std::string& line, BotGameResult& out) {
    std::istringstream s(line);
    int timed = 0;
    if (!(s >> out.level >> out.seed >> out.result >> out.stars >> out.score >> out.left >> out.moves >>
          out.reshuffles >> timed >> out.needed))
        return false;
    out.timed = timed != 0;
    std::getline(s >> std::ws, out.note);
    if (out.note == "-") out.note.clear();
    return true;
}

BotGameResult playBotGame(const BotGameOptions& o) {
    BotGameResult r;
    r.level = o.driver.level;
    r.seed = long(o.driver.clockStart);
    eng::setLogQuiet(true);
    LevelDriverOptions d = o.driver;
    d.keepTutorials = false;  // the bot measures the level, not its tutorial
    LevelDriver driver;
    std::string error;
    if (!driver.start(d, error)) {
        r.result = "error";
        r.note = error;
        return r;
    }
    GameScene* g = driver.scene();
    r.timed = !g->stepOrTime;
    // Read before the first move, as stepTime counts down during play.
    const int limit = g->stepTime;
    int reshufflesSeen = 0;
    int stuckChecks = 0;
    while (resultOf(*g) == "playing") {
        if (r.moves >= o.maxMoves) {
            r.result = "hung";
            r.note = "no end after " + std::to_string(r.moves) + " moves";
            break;
        }
        // Pieces are moving or touches are locked. Coming to rest without being idle counts as
        // hung only while the level is undecided, since a decided level also stops taking touches.
        if (!driver.isIdle()) {
            if (driver.stepUntilIdle() == Rest::Timeout ||
                (!driver.isIdle() && resultOf(*g) == "playing" && !g->resultShown)) {
                r.result = "hung";
                r.note = "touches locked after move " + std::to_string(r.moves);
                break;
            }
            // The outcome is decided but its dialog is not open yet, so run 60 frames and look
            // again.
            if (g->resultShown && resultOf(*g) == "playing") eng::Headless::step(60);
            continue;
        }
        const std::vector<BotSwap> swaps = legalSwaps(*g);
        const int pick = swaps.empty() ? -1 : chooseSwap(driver, swaps);
        if (pick < 0) {
            // The game checks for a possible move after every move and
            // reshuffles when there is none; a board where it sees one and
            // the bot none is waited on for a few seconds, then reported.
            if (++stuckChecks > 5) {
                r.result = "hung";
                r.note = "no swap the game takes on an idle board after move " + std::to_string(r.moves);
                break;
            }
            eng::Headless::step(60);
            continue;
        }
        stuckChecks = 0;
        int left = -1;
        const bool settled = playSwap(driver, swaps[pick], &left);
        ++r.moves;
        // `left` stays -1 unless this very swap met the goals, so this block records the moment
        // they were met. On a timed level with a limit of 60 and 18 left, needed is 42; otherwise
        // it is the number of moves played.
        if (left >= 0) {
            r.left = left;
            r.needed = r.timed ? limit - left : r.moves;
            if (o.stopAtGoals) {
                r.result = "won";
                break;
            }
        }
        // The scene keeps a running total, so only the increase since the last reading is added.
        r.reshuffles += g->getReshufflesMade() - reshufflesSeen;
        reshufflesSeen = g->getReshufflesMade();
        if (!settled) {
            r.result = "hung";
            r.note = "move " + std::to_string(r.moves) + " never settled";
            break;
        }
    }
    // A result set inside the loop ("hung", or "won" from stopAtGoals) is kept; otherwise the loop
    // ended because the level itself did.
    if (r.result.empty()) r.result = resultOf(*g);
    r.score = g->score;
    r.stars = g->starCount;
    if (r.result != "won") r.left = 0;
    if (g->goalKind == "targetScore") r.left = 0;  // a score level plays its moves out
    driver.stop();
    return r;
}

namespace {

struct Worker {
    pid_t pid = -1;
    int toChild = -1, fromChild = -1;
    int task = -1;  // running task, -1 idle
    std::string pending;
};

// Runs in the child and does not return: it leaves through _exit, which skips the destructors and
// exit handlers copied from the parent.
void workerLoop(int in, int out, const std::function<std::string(int)>& fn) {
    FILE* fin = fdopen(in, "r");
    int task = 0;
    while (fin && std::fscanf(fin, "%d", &task) == 1 && task >= 0) {
        const std::string line = fn(task) + "\n";
        std::size_t done = 0;
        // write() may accept only part of the line, so continue from where it stopped.
        while (done < line.size()) {
            const ssize_t n = write(out, line.data() + done, line.size() - done);
            if (n <= 0) _exit(1);
            done += std::size_t(n);
        }
    }
    _exit(0);
}

void sendTask(Worker& w, int task) {
    w.task = task;
    const std::string s = std::to_string(task) + "\n";
    if (write(w.toChild, s.data(), s.size()) != ssize_t(s.size())) w.task = -2;
}

}  // namespace

void runForked(int tasks, int jobs, const std::function<std::string(int)>& fn,
               const std::function<void(int, const std::string&)>& done) {
    // Without workers the tasks run in order in this process, so a crash in fn ends the whole
    // batch.
    if (jobs <= 1) {
        for (int t = 0; t < tasks; ++t) done(t, fn(t));
        return;
    }
    // No more workers than tasks: 8 jobs for 3 tasks start 3.
    std::vector<Worker> workers(std::size_t(std::min(jobs, std::max(tasks, 1))));
    for (Worker& w : workers) {
        int down[2], up[2];
        if (pipe(down) != 0 || pipe(up) != 0) break;
        // Text still buffered at fork() would exist in both processes and could be printed twice.
        std::fflush(stdout);
        std::fflush(stderr);
        w.pid = fork();
        if (w.pid == 0) {
            close(down[1]);
            close(up[0]);
            // The child inherits the parent's pipe ends of the workers started before it. Kept
            // open here, they would stop those workers from seeing end of file when the parent
            // closes its own ends. Later workers have no pipes yet, hence the break.
            for (Worker& other : workers) {
                if (&other == &w) break;
                close(other.toChild);
                close(other.fromChild);
            }
            workerLoop(down[0], up[1], fn);
        }
        close(down[0]);
        close(up[1]);
        w.toChild = down[1];
        w.fromChild = up[0];
    }
    int next = 0, finished = 0;
    for (Worker& w : workers)
        if (w.pid > 0 && next < tasks) sendTask(w, next++);
    while (finished < tasks) {
        std::vector<pollfd> fds;
        for (Worker& w : workers)
            if (w.pid > 0 && w.task >= 0) fds.push_back({w.fromChild, POLLIN, 0});
        if (fds.empty()) break;
        if (poll(fds.data(), fds.size(), -1) < 0) continue;
        for (Worker& w : workers) {
            if (w.pid <= 0 || w.task < 0) continue;
            bool ready = false;
            // Any event counts, not just POLLIN: a dead worker shows up as a hang-up, and the read
            // below then returns 0.
            for (const pollfd& p : fds) ready = ready || (p.fd == w.fromChild && p.revents);
            if (!ready) continue;
            char buf[4096];
            const ssize_t n = read(w.fromChild, buf, sizeof buf);
            if (n <= 0) {  // the worker died: its task is reported, the worker retired
                done(w.task, "died");
                ++finished;
                w.task = -1;
                close(w.fromChild);
                close(w.toChild);
                waitpid(w.pid, nullptr, 0);
                w.pid = -1;
                // Hand the remaining tasks to whoever is left; with nobody, report them.
                bool anyone = false;
                for (Worker& o : workers) anyone = anyone || o.pid > 0;
                if (!anyone)
                    while (next < tasks) {
                        done(next++, "died");
                        ++finished;
                    }
                continue;
            }
            // A read may end in the middle of a line, so the bytes are gathered until the newline
            // arrives.
            w.pending.append(buf, std::size_t(n));
            std::size_t nl;
            while ((nl = w.pending.find('\n')) != std::string::npos && w.task >= 0) {
                const std::string line = w.pending.substr(0, nl);
                w.pending.erase(0, nl + 1);
                done(w.task, line);
                ++finished;
                w.task = -1;
                if (next < tasks) sendTask(w, next++);
            }
        }
    }
    // Closing the pipes before waitpid matters: the worker ends on the -1 or on end of file, and
    // waiting reaps it.
    for (Worker& w : workers) {
        if (w.pid <= 0) continue;
        const char stop[] = "-1\n";
        if (write(w.toChild, stop, 3) != 3) {
        }
        close(w.toChild);
        close(w.fromChild);
        waitpid(w.pid, nullptr, 0);
    }
}

namespace {

struct Spread {
    double mean = 0, sd = 0;
};

// The deviation divides by the count, not the count less one: 2 and 4 give mean 3 and sd 1. An
// empty list gives zeros.
Spread spreadOf(const std::vector<double>& xs) {
    Spread s;
    if (xs.empty()) return s;
    for (double x : xs) s.mean += x;
    s.mean /= double(xs.size());
    for (double x : xs) s.sd += (x - s.mean) * (x - s.mean);
    s.sd = std::sqrt(s.sd / double(xs.size()));
    return s;
}

// Three decimals with trailing zeros cut: 0.500 becomes "0.5" and 12.000 becomes "12". The zeros
// before the point survive because the loop stops at the point.
std::string num(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

std::string summaryJson(int level, const std::vector<BotGameResult>& games) {
    int wins = 0, stars[4] = {0, 0, 0, 0}, hangs = 0, errors = 0;
    std::vector<double> score, left, reshuffles, moves;
    bool timed = false;
    std::string notes;
    for (const BotGameResult& g : games) {
        if (g.result == "won") {
            ++wins;
            // Only won games enter the mean of what was left; score, moves and reshuffles are
            // averaged over all games.
            left.push_back(g.left);
        }
        if (g.result == "hung") ++hangs;
        if (g.result == "error" || g.result == "died") ++errors;
        if (!g.note.empty() && notes.size() < 400)
            notes +=
                std::string(notes.empty() ? "" : "; ") + "seed " + std::to_string(g.seed) + ": " + g.note;
        // Each game lands in exactly one bucket: a win by its stars, clamped to 0..3, and anything
        // else in bucket 0. Buckets 1, 0, 2, 1 give a meanStars of 7 / 4 = 1.75.
        stars[std::max(0, std::min(3, g.stars))] += g.result == "won";
        if (g.result != "won") stars[0] += 1;
        score.push_back(g.score);
        reshuffles.push_back(g.reshuffles);
        moves.push_back(g.moves);
        timed = timed || g.timed;
    }
    // With no games, dividing by 1 makes the rates 0 rather than NaN.
    const double n = games.empty() ? 1 : double(games.size());
    const Spread s = spreadOf(score), l = spreadOf(left), m = spreadOf(moves);
    std::string q;
    // Quotes and backslashes would break the JSON string, so they become spaces.
    for (char c : notes) q += (c == '"' || c == '\\') ? ' ' : c;
    return "{\"level\":" + std::to_string(level) + ", \"runs\":" + std::to_string(games.size()) +
           ", \"winRate\":" + num(wins / n) + ", \"stars\":[" + std::to_string(stars[0]) + ", " +
           std::to_string(stars[1]) + ", " + std::to_string(stars[2]) + ", " + std::to_string(stars[3]) +
           "], \"meanStars\":" + num((stars[1] + 2.0 * stars[2] + 3.0 * stars[3]) / n) +
           ", \"score\":{\"mean\":" + num(s.mean) + ", \"sd\":" + num(s.sd) + "}, \"left\":{\"unit\":\"" +
           (timed ? "seconds" : "moves") + "\", \"mean\":" + num(l.mean) + ", \"sd\":" + num(l.sd) +
           "}, \"moves\":{\"mean\":" + num(m.mean) + ", \"sd\":" + num(m.sd) +
           "}, \"reshuffles\":" + num(spreadOf(reshuffles).mean) + ", \"hangs\":" + std::to_string(hangs) +
           ", \"errors\":" + std::to_string(errors) + ", \"notes\":\"" + q + "\"}";
}
