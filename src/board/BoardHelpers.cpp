/*
 * Turns piece type codes into picture names, and builds the codes of special pieces from a colour
 * and a shape. The picture helpers get their fruit names from fruitName, so a colour's plain and
 * special pictures differ only in the suffix. No state is kept between calls; a code that a helper
 * does not cover gives an empty name or untouched outputs, which a caller such as addPieceAt
 * tests. Two further functions work out the angle and the bend of an effect's path.
 */
#include "board/BoardHelpers.h"

#include <cmath>

namespace {

bool isColour(int c) {
    return c >= 0 && c <= 5;
}

// Codes count from 0 but pictures from 1: colour 2 with "_blow" gives "fruit3_blow.png".
std::string fruitName(int colour, const char* suffix) {
    return "fruit" + std::to_string(colour + 1) + suffix + ".png";
}

}  // namespace

void GetWhichColorAndFrame(int type, std::string& outPicture, int& outType) {
    if (isColour(type)) {
        outPicture = fruitName(type, "");
    } else if (type == kTypeBox) {
        outPicture = "barrier.png";
    } else if (type == kTypeIce) {
        outPicture = "ice.png";
    } else if (type == kTypeUniversal) {
        outPicture = "universalFruit.png";
    } else if (type == kTypeJuice1) {
        outPicture = "JuiceBox1.png";
    } else if (type == kTypeJuice2) {
        outPicture = "JuiceBox2.png";
    } else {
        return;
    }
    outType = type;
}

std::string getBaseColor(int colour) {
    if (isColour(colour)) return fruitName(colour, "");
    if (colour == kTypeUniversal) return "fruit1.png";
    return "";
}

void accordingTypeToMoreType(int colour, int shape, int& outType, std::string& outPicture) {
    if (!isColour(colour)) return;
    switch (shape) {
        case 0:
            outType = 6 + colour;
            outPicture = fruitName(colour, "_blow");
            break;
        case 1:
            outType = 12 + colour;
            outPicture = fruitName(colour, "_hSprint");
            break;
        case 2:
            outType = 18 + colour;
            outPicture = fruitName(colour, "_vSprint");
            break;
        default:
            break;
    }
}

std::string getVorHsprite(bool vertical, int colour, int& outType) {
    if (!isColour(colour)) return "";
    outType = kTypeBase * (vertical ? kKindVertical : kKindHorizontal) + colour;
    return fruitName(colour, vertical ? "_vSprint" : "_hSprint");
}

std::string arrcordingDstGetFilename(int type) {
    // The range test also keeps the table index below within 0..3. Code 14 is 12 + 2, the
    // horizontal kind of colour 2, so it gives "fruit3_hSprint.png".
    if (type < kTypeBase * kKindBomb || type >= kTypeBase * (kKindCountdown + 1)) return "";
    static const char* const kSuffix[] = {"_blow", "_hSprint", "_vSprint", "_Step"};
    return fruitName(typeColour(type), kSuffix[typeKind(type) - kKindBomb]);
}

std::string acrrodingStep(int number) {
    if (number < 0 || number > 15) return "";
    return "Num" + std::to_string(number) + ".png";
}

float accordingFromTwoPoint(const eng::Vec2& from, const eng::Vec2& to) {
    const double pi = 3.1415926;
    const double dx = double(to.x) - from.x;
    const double dy = double(to.y) - from.y;
    // Two equal points have no direction; 0 keeps a NaN out of the rotation.
    if (dx == 0 && dy == 0) return 0;
    // Angles run clockwise from straight up: from (0, 0), the point (10, 10) gives 45 and (-10,
    // 10) gives -45.
    if (to.y >= from.y) return float(std::atan(dx / dy) * 180 / pi);  // dy == 0 gives ±90
    // For a target below the start, atan alone cannot tell left from right, so the sign of d
    // decides: (10, -10) has d = -45 and gives 135, (-10, -10) has d = 45 and gives -135.
    const double d = std::atan(dy / dx) * 180 / pi;
    return float(d < 0 ? 90 - d : -(d + 90));
}

eng::Vec2 GetPointWithStartAndEndAndDis(const eng::Vec2& start, const eng::Vec2& end, float distance) {
    const eng::Vec2 d = end - start;
    // The normal's x is never negative, so with a positive distance a sloping or vertical flight
    // bends to the right whichever end it starts from. From (0, 0) to (0, 10) at distance 5 the
    // result is (5, 5), and the same for the way back.
    eng::Vec2 n = d.y > 0 ? eng::Vec2(d.y, -d.x) : eng::Vec2(-d.y, d.x);
    const float len = n.length();
    // Equal points have no perpendicular; (1, 0) stands in and avoids a division by zero.
    n = len > 0 ? n * (1.0f / len) : eng::Vec2(1, 0);
    const eng::Vec2 mid((start.x + end.x) * 0.5f, (start.y + end.y) * 0.5f);
    return mid + n * distance;
}
