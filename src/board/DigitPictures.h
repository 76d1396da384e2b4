// The digit-picture scheme: numbers are drawn from sprite frames named by a
// one-letter font code, the digit and ".png" (code "C", digit 7: "C7.png").
// Codes: "B", "Q", "L", "C", "Y", "T", "D", "E"; the colon of a time text is
// "mao.png".
#pragma once

#include <string>
#include <vector>

// Advance width in pixels of a digit in a font; 0 for an unknown code or a
// digit outside 0..9.
int getNumW(int digit, const std::string& code);

// code + digit + ".png".
std::string digitFrameName(const std::string& code, int digit);

// The decimal digits of a number, most significant first. Numbers outside
// 0..999999 have no pictures: they are clamped into that range.
std::vector<int> splitDigits(int number);
