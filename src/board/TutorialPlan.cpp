// The tutorial tables. Each board tutorial's fixed pieces cover the cells its
// two swaps and their falls touch, two cells around, so that no dealt fruit
// can join or spoil the taught lines: the taught swap makes the special its
// text names, the move comes to rest without a cascade (in levels 2 to 4 the
// refill deals colours 3, 4 and 5 up the column), and the second swap stands
// on the board that results.
#include "board/TutorialPlan.h"

#include <sstream>

namespace lead {

namespace {

// Rows of colours, one text line per board row, starting at (row0, col0).
std::vector<FixedPiece> grid(int row0, int col0, const char* text) {
    std::vector<FixedPiece> out;
    std::istringstream lines(text);
    std::string line;
    for (int r = row0; std::getline(lines, line); ++r) {
        std::istringstream cells(line);
        int colour = 0;
        for (int c = col0; cells >> colour; ++c) out.push_back({{r, c}, colour});
    }
    return out;
}

const std::vector<BoardLesson>& boardLessons() {
    static const std::vector<BoardLesson> lessons = {
        // Colour 0 up column 2, the 1 beside it: the swap completes the column.
        {1,
         {{{0, 1}, 0}, {{1, 2}, 0}, {{2, 2}, 0}, {{0, 2}, 1}, {{0, 3}, 2}, {{1, 1}, 2}},
         {{{0, 1}, {1, 2}, {2, 2}, {0, 2}}, {0, 1}, {0, 2}, "gamescene/lead1.png"},
         false,
         {}},
        // Four 0s up column 2 make a line blaster, which falls to (3, 2); swapped
        // down into row 4's 0 0 it fires.
        {2,
         grid(0, 0,
              "1 2 0 2 1 2\n"
              "2 1 1 0 2 1\n"
              "1 2 0 2 0 2\n"
              "2 1 0 1 2 0\n"
              "0 1 2 0 0 1"),
         {{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {1, 3}}, {1, 2}, {1, 3}, "gamescene/lead2_1.png"},
         true,
         {{{3, 2}, {4, 3}, {4, 4}, {4, 2}}, {3, 2}, {4, 2}, "gamescene/lead2_2.png"}},
        // An L of 0s round (1, 3) makes a bomb, which falls to (3, 3); swapped
        // down into row 4's 0 0 it blasts the ice in the middle.
        {3,
         grid(0, 0,
              "1 2 1 2 1 2 1\n"
              "2 0 0 1 0 2 1\n"
              "1 2 1 0 2 1 2\n"
              "2 1 2 0 1 2 1\n"
              "1 2 1 2 0 0 2\n"
              "2 1 2 1 2 1 1"),
         {{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {3, 3}}, {1, 3}, {1, 4}, "gamescene/lead3_1.png"},
         true,
         {{{3, 3}, {4, 3}, {4, 4}, {4, 5}}, {3, 3}, {4, 3}, "gamescene/lead3_2.png"}},
        // Five 0s in row 2 make the universal piece at (2, 2); any swap with it stands.
        {4,
         grid(0, 0,
              "1 2 1 2 1 2 1\n"
              "2 2 0 2 1 1 2\n"
              "0 0 1 0 0 2 1\n"
              "1 0 2 1 2 1 2"),
         {{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {1, 2}}, {1, 2}, {2, 2}, "gamescene/lead4_1.png"},
         true,
         {{{2, 2}, {3, 2}}, {2, 2}, {3, 2}, "gamescene/lead4_2.png"}},
        // One swap makes two columns of four, two line blasters that fall side
        // by side into row 4; swapped with each other they fire as a cross.
        {5,
         grid(0, 1,
              "1 2 0 2 1 2\n"
              "2 0 1 1 0 1\n"
              "0 1 0 2 1 2\n"
              "2 0 1 0 2 1\n"
              "1 0 1 2 0 2\n"
              "2 1 2 1 2 1"),
         {{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}},
          {2, 2},
          {2, 3},
          "gamescene/lead2_1.png"},
         true,
         {{{4, 2}, {4, 3}}, {4, 2}, {4, 3}, "gamescene/lead5_2.png"}},
    };
    return lessons;
}

const std::vector<PropLesson>& propLessons() {
    static const std::vector<PropLesson> lessons = {
        {10, 1, 0, "glove.png", "gamescene/Lead10_1.png", "gamescene/Lead10_2.png", "gamescene/Lead10_3.png"},
        {15, 2, 1, "broom.png", "gamescene/Lead15_1.png", "gamescene/Lead15_2.png", "gamescene/Lead15_3.png"},
        {20, 3, 2, "trash.png", "gamescene/Lead20_1.png", "gamescene/Lead20_2.png", "gamescene/Lead20_3.png"},
        {25, 4, 3, "magic.png", "gamescene/Lead25_1.png", "gamescene/Lead25_2.png", "gamescene/Lead25_3.png"},
    };
    return lessons;
}

}  // namespace

const BoardLesson* boardLesson(int level) {
    for (const BoardLesson& l : boardLessons())
        if (l.level == level) return &l;
    return nullptr;
}

const PropLesson* propLesson(int level) {
    for (const PropLesson& l : propLessons())
        if (l.level == level) return &l;
    return nullptr;
}

std::vector<std::string> lessonPictures(int level) {
    std::vector<std::string> out;
    if (const BoardLesson* b = boardLesson(level)) {
        out = {"gamescene/leadBg.png", "gamescene/leadHand.png"};
        for (const std::string* t : {&b->first.text, &b->second.text})
            if (!t->empty()) out.push_back(*t);
    } else if (const PropLesson* p = propLesson(level)) {
        out = {"gamescene/leadBg.png", "gamescene/leadHand.png"};
        for (const std::string* t : {&p->text1, &p->text2, &p->text3})
            if (!t->empty()) out.push_back(*t);
    }
    return out;
}

}  // namespace lead
