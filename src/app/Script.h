// Script files: one command a line, coordinates in design points with the
// origin at the bottom-left. A word starting with # begins a comment to the
// end of its line; blank lines are skipped.
//
//   wait SECONDS                 run frames until SECONDS have passed
//   tap X Y                      touch down and up in one frame
//   drag X1 Y1 X2 Y2 SECONDS     touch down, moves spread over SECONDS, up
//   key back                     back key pressed and released
//   shot FILE.png                screenshot of the last frame
//   quit                         end the run (the end of the file does too)
//   buy PACK                     ask the host for coin pack 0..5, as the coin shop does
//   tapcell R C                  tap the centre of the running level's cell (row R, column C)
//   dragcell R C R2 C2           drag from one cell's centre to another's over 0.1 s
// Recordings add the raw forms:
//   seed S / clock T / level N   session start (only before any other command)
//   frame DT                     one frame of DT seconds
//   touch began|moved|ended|cancelled ID X Y
//   key back down|up
//   background / foreground      the window was minimised or came back
#pragma once

#include <string>
#include <vector>

#include "platform/Event.h"

struct ScriptCommand {
    enum class Kind {
        Wait,
        Tap,
        Drag,
        Key,
        Shot,
        Quit,
        Seed,
        Clock,
        Level,
        Frame,
        Touch,
        Background,
        Foreground,
        Buy,
        TapCell,
        DragCell
    };
    Kind kind = Kind::Quit;
    int line = 0;
    double seconds = 0;  // wait, drag, frame, clock
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    long seed = 0;  // seed, level, buy (the pack)
    int touchId = 0;
    int row = 0, col = 0, row2 = 0, col2 = 0;  // tapcell, dragcell
    eng::EventDispatcher::TouchPhase phase = eng::EventDispatcher::TouchPhase::BEGAN;
    int keyState = 0;  // 0 press and release, 1 down, 2 up
    std::string file;
};

// Parses the whole text; false with "line N: reason" in `error` at the first bad line.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);
