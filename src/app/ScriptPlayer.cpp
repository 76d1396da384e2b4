/*
 * Plays a parsed command list against a ScriptTarget, with each call of next going as far as the
 * next frame or the end. The constructor collects seed, clock and level in advance, so the getters
 * can answer before anything is played. next then walks on from index_, passing instant commands
 * to the target until one needs a frame. Waits and drags last over several calls; they share
 * inProgress_, since only the command at index_ can be under way.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>
#include <cmath>

namespace {
using Kind = ScriptCommand::Kind;
using Phase = eng::EventDispatcher::TouchPhase;
// Float steps never add up to an exact second; this absorbs the difference.
constexpr double kTimeSlack = 1e-4;
}  // namespace

// Scans commands_ and not the parameter, which has been moved from by then. When a header command
// is repeated, the last one wins.
ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {
    for (const ScriptCommand& c : commands_) {
        if (c.kind == Kind::Seed) {
            hasSeed_ = true;
            seed_ = c.seed;
        } else if (c.kind == Kind::Level) {
            level_ = int(c.seed);
        } else if (c.kind == Kind::Clock) {
            hasClock_ = true;
            clock_ = c.seconds;
        }
    }
}

// A wait or drag keeps index_ until it is done, but a frame command has already moved it on, so
// after that step this gives the following command's line.
int ScriptPlayer::getLine() const {
    return index_ < commands_.size() ? commands_[index_].line : 0;
}

// frameDt starts as liveDt and only a frame command changes it. At a quit command or the end of
// the list index_ stays put, so another call returns Quit again.
ScriptPlayer::Step ScriptPlayer::next(ScriptTarget& target, float liveDt, float& frameDt) {
    frameDt = liveDt;
    while (index_ < commands_.size()) {
        ScriptCommand& c = commands_[index_];
        switch (c.kind) {
            case Kind::TapCell:
            case Kind::DragCell: {
                // Resolved when reached, on the board running then; the
                // command becomes the plain tap or drag it stands for.
                eng::Vec2 from, to;
                std::string why;
                const bool drag = c.kind == Kind::DragCell;
                if (!target.scriptCellCentre(c.row, c.col, from, why) ||
                    (drag && !target.scriptCellCentre(c.row2, c.col2, to, why))) {
                    error_ = "line " + std::to_string(c.line) + ": " + why;
                    return Step::Quit;
                }
                // index_ is not advanced: the loop meets the same command again and plays it under
                // its new kind. A drag therefore keeps the points found at its start, even if the
                // board changes during it.
                c.kind = drag ? Kind::Drag : Kind::Tap;
                c.x1 = from.x, c.y1 = from.y, c.x2 = to.x, c.y2 = to.y;
                break;
            }
            // Already read by the constructor, so there is nothing to play.
            case Kind::Seed:
            case Kind::Clock:
            case Kind::Level:
                ++index_;
                break;
            case Kind::Quit:
                return Step::Quit;
            case Kind::Tap:
                target.scriptTouch(Phase::BEGAN, 0, eng::Vec2(c.x1, c.y1));
                target.scriptTouch(Phase::ENDED, 0, eng::Vec2(c.x1, c.y1));
                ++index_;
                break;
            case Kind::Touch:
                target.scriptTouch(c.phase, c.touchId, eng::Vec2(c.x1, c.y1));
                ++index_;
                break;
            case Kind::Key:
                // State 0 passes both tests, 1 only the press and 2 only the release.
                if (c.keyState != 2) target.scriptKey(eng::KeyCode::KEY_BACK, true);
                if (c.keyState != 1) target.scriptKey(eng::KeyCode::KEY_BACK, false);
                ++index_;
                break;
            case Kind::Shot:
                target.scriptShot(c.file);
                ++index_;
                break;
            case Kind::Background:
                target.scriptBackground();
                ++index_;
                break;
            case Kind::Foreground:
                target.scriptForeground();
                ++index_;
                break;
            case Kind::Buy:
                target.scriptBuy(int(c.seed));
                ++index_;
                break;
            case Kind::Frame:
                frameDt = float(c.seconds);
                ++index_;
                return Step::Frame;
            case Kind::Wait:
                // With steps of 0.02, "wait 0.05" leaves 0.03, 0.01 and -0.01, so it runs three
                // frames; the fourth call goes on to the next command. "wait 0" runs none, and
                // time overrun is not taken off a later wait.
                if (!inProgress_) {
                    inProgress_ = true;
                    remaining_ = c.seconds;
                }
                if (remaining_ <= kTimeSlack) {
                    inProgress_ = false;
                    ++index_;
                    break;
                }
                remaining_ -= liveDt;
                return Step::Frame;
            // A drag of 0.1 s has 6 frames: the touch begins before the first, moves to 1/6
            // through 5/6 before the next five, and the seventh call reaches the end and lifts.
            // That last call returns no frame of its own, so commands after the drag go out before
            // the same frame as the release.
            case Kind::Drag: {
                auto at = [&](double t) {
                    return eng::Vec2(float(c.x1 + (c.x2 - c.x1) * t), float(c.y1 + (c.y2 - c.y1) * t));
                };
                if (!inProgress_) {
                    inProgress_ = true;
                    // Counted at 60 frames a second, so a drag has the same
                    // number of moves whatever the machine's frame rate.
                    dragFrames_ = std::max(1, int(std::lround(c.seconds * 60)));
                    dragFrame_ = 1;
                    target.scriptTouch(Phase::BEGAN, 0, at(0));
                    return Step::Frame;
                }
                if (dragFrame_ < dragFrames_) {
                    target.scriptTouch(Phase::MOVED, 0, at(double(dragFrame_) / dragFrames_));
                    ++dragFrame_;
                    return Step::Frame;
                }
                target.scriptTouch(Phase::MOVED, 0, at(1));
                target.scriptTouch(Phase::ENDED, 0, at(1));
                inProgress_ = false;
                ++index_;
                break;
            }
        }
    }
    return Step::Quit;
}
