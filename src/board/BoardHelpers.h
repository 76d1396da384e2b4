// Free helpers that turn type codes into picture names (and back), plus two
// small geometry helpers for effect sprites. Keeping type code and picture in
// step always goes through these and SpriteEx::setSpriteFrameEx.
#pragma once

#include <string>

#include "board/TypeCodes.h"
#include "platform/Geometry.h"

// Plain colours 0..5 and the fixed negative codes; any other code leaves
// both outputs unchanged (callers pass colours only).
void GetWhichColorAndFrame(int type, std::string& outPicture, int& outType);
// "fruit1.png".."fruit6.png" for 0..5, "fruit1.png" for the universal piece, else "".
std::string getBaseColor(int colour);
// shape 0 bomb, 1 horizontal, 2 vertical line blaster; anything else changes nothing.
void accordingTypeToMoreType(int colour, int shape, int& outType, std::string& outPicture);
// The line blaster of a colour; returns its picture ("" and outType untouched
// for a colour outside 0..5).
std::string getVorHsprite(bool vertical, int colour, int& outType);
// Picture for the codes 6..29 (bomb, horizontal, vertical, countdown); "" otherwise.
std::string arrcordingDstGetFilename(int type);
// "Num0.png".."Num15.png" for 0..15; "" otherwise.
std::string acrrodingStep(int number);
// Rotation in degrees for a sprite pointing from `from` to `to`.
float accordingFromTwoPoint(const eng::Vec2& from, const eng::Vec2& to);
// Point at `distance` from the segment's midpoint on its perpendicular
// (control point of a curved flight).
eng::Vec2 GetPointWithStartAndEndAndDis(const eng::Vec2& start, const eng::Vec2& end, float distance);
