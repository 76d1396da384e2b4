/*
 * Splits numbers into digits and supplies each digit's frame name and width, so that callers such
 * as Button can lay them out side by side. The functions are independent and share only the
 * constant width table.
 */
#include "board/DigitPictures.h"

#include <algorithm>

namespace {

struct FontWidths {
    const char* code;
    int widths[10];
};

// clang-format off
constexpr FontWidths kFonts[] = {
    {"B", {25, 17, 23, 24, 25, 23, 24, 24, 24, 24}},
    {"Q", {19, 12, 17, 17, 18, 17, 18, 18, 18, 18}},
    {"L", {18, 12, 17, 18, 18, 17, 17, 18, 18, 18}},
    {"C", {14, 10, 14, 13, 14, 13, 14, 13, 14, 13}},
    {"Y", {9, 5, 9, 9, 9, 9, 9, 9, 9, 10}},
    {"T", {14, 10, 13, 13, 14, 13, 14, 13, 13, 13}},
    {"D", {17, 11, 16, 16, 19, 16, 16, 16, 16, 17}},
    {"E", {18, 11, 16, 17, 19, 17, 18, 18, 17, 18}},
};
// clang-format on

}  // namespace

int getNumW(int digit, const std::string& code) {
    if (digit < 0 || digit > 9) return 0;
    for (const FontWidths& f : kFonts) {
        if (code == f.code) return f.widths[digit];
    }
    return 0;
}

std::string digitFrameName(const std::string& code, int digit) {
    return code + std::to_string(digit) + ".png";
}

std::vector<int> splitDigits(int number) {
    int n = std::clamp(number, 0, 999999);
    std::vector<int> digits;
    // Running the body at least once makes 0 yield one digit, so callers may read digits[0]
    // untested. 407 is collected as 7, 0, 4 and then reversed.
    do {
        digits.push_back(n % 10);
        n /= 10;
    } while (n > 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}
