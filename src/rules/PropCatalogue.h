// The props by index, the same everywhere (bar, shop, profile):
//   0 glove, 1 broom (row), 2 trash (column), 3 magic wand, 4 five more moves,
//   5 pre-level bomb, 6 pre-level line piece, 7 pre-level universal piece.
// Bar buttons carry tags 1..5 for props 0..4.
#pragma once

#include <string>

namespace props {

constexpr int kBarButtons = 5;
// The armed prop (purPropFive) when none is.
constexpr int kNoProp = -1;

}  // namespace props

// Normal and armed bar pictures for bar tags 1..5; "" for any other tag.
std::string getPropNormal(int barTag);
std::string getProp(int barTag);
// Shop picture for props 0..7; "" otherwise.
std::string getPicFromProp(int index);
// The profile's stock of props 0..7; 0 for any other index or without a profile.
int getNumFromPropType(int index);
// Sets the profile's stock of props 0..7; any other index, or no profile, does nothing.
void setNumForPropType(int index, int value);
