/*
 * Supplies the key, marker and temporary name used when the profile is scrambled and saved. Build
 * options override the built-in key and marker, and compile-time checks reject options of the
 * wrong length.
 */
#include "profile/ProfileSettings.h"

#ifndef PT_PROFILE_KEY
#define PT_PROFILE_KEY ""
#endif
#ifndef PT_PROFILE_MARKER
#define PT_PROFILE_MARKER ""
#endif

namespace {

constexpr char kShippedKey[] = "kqz";
constexpr char kShippedMarker[] = "PTw1";

constexpr bool hasNoZeroByte(const char* s, unsigned n) {
    for (unsigned i = 0; i < n; ++i)
        if (s[i] == '\0') return false;
    return true;
}

// sizeof counts the terminating zero: 1 means the option was left empty.
static_assert(sizeof(PT_PROFILE_KEY) == 1 || sizeof(PT_PROFILE_KEY) <= 65,
              "PT_PROFILE_KEY: at most 64 characters");
static_assert(sizeof(PT_PROFILE_MARKER) == 1 || sizeof(PT_PROFILE_MARKER) == 5,
              "PT_PROFILE_MARKER must be exactly 4 bytes");
// The marker is built from a const char*, so a zero byte would cut it short and unscramble's
// four-byte comparison could never match.
static_assert(sizeof(PT_PROFILE_MARKER) != 5 || hasNoZeroByte(PT_PROFILE_MARKER, 4),
              "PT_PROFILE_MARKER: no byte may be zero");
static_assert(hasNoZeroByte(kShippedMarker, 4), "marker bytes must not be zero");

}  // namespace

const std::string& profileScrambleKey() {
    static const std::string key = sizeof(PT_PROFILE_KEY) > 1 ? PT_PROFILE_KEY : kShippedKey;
    return key;
}

const std::string& profileMarkerBlock() {
    static const std::string marker = sizeof(PT_PROFILE_MARKER) > 1 ? PT_PROFILE_MARKER : kShippedMarker;
    return marker;
}

// replaceFile adds a unique suffix; removeStaleTemporaries deletes leftovers that start with this
// name and a dot.
const char* profileTempFileName() {
    return "PermanentData.xml.tmp";
}
