// The profile file's scramble key and marker block, in one place.
//
// Every profile on a player's phone was scrambled with these values: changing
// them makes existing profiles unreadable (they would be moved aside and
// replaced by the installed one). The build may override both
// (PT_PROFILE_KEY, PT_PROFILE_MARKER); empty means the shipped default.
#pragma once

#include <string>

// The key: a short ASCII text, never empty.
const std::string& profileScrambleKey();
// The marker block: exactly 4 bytes, none of them zero.
const std::string& profileMarkerBlock();
// The stem of the temporary files written while rewriting the profile; each
// write adds a unique suffix.
const char* profileTempFileName();
