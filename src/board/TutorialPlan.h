// What each tutorial teaches: the fixed starting boards and steps of the board
// tutorials (levels 1 to 5) and the taught prop of the prop tutorials (levels
// 10, 15, 20 and 25). Pure tables; the level number alone picks a lesson.
#pragma once

#include <string>
#include <vector>

namespace lead {

struct Cell {
    int row, col;
};

// One step: the cells the veil leaves open and the swap it accepts. The hand
// starts on the swap's first cell and moves onto its second.
struct BoardStep {
    std::vector<Cell> highlight;
    Cell from, to;
    std::string text;  // picture in the text box; "" keeps the box away
};

struct FixedPiece {
    Cell cell;
    int colour;  // 0..2
};

struct BoardLesson {
    int level;
    std::vector<FixedPiece> pieces;
    BoardStep first;
    bool hasSecond;
    BoardStep second;
};

struct PropLesson {
    int level;
    int button;  // bar tag 1..4
    int prop;    // prop index 0..3
    std::string barPicture;
    std::string text1, text2, text3;
};

// nullptr when the level has no such tutorial.
const BoardLesson* boardLesson(int level);
const PropLesson* propLesson(int level);
// The picture files a level's lessons show (the text box, the hand and each
// step's text), so the level can load them before its first frame.
std::vector<std::string> lessonPictures(int level);

}  // namespace lead
