// Clock texts of the lives rule: 14 digits YYYYMMDDhhmmss.
#pragma once

#include <string>

class OverallSituation;

namespace lives {

struct ClockTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// False for anything but 14 decimal digits.
bool parseClock(const std::string& text, ClockTime& out);
// Year unpadded, the other fields as two digits.
std::string formatClock(const ClockTime& t);
// Seconds from a to b; negative when b is earlier.
long long elapsedSeconds(const ClockTime& a, const ClockTime& b);
// Adds minutes with the calendar carries of the clock tick; seconds stay.
ClockTime addMinutes(ClockTime t, long long minutes);

// The profile's running clock text (empty until the host has answered).
// The profile has no accessors for it yet; these are the one place that
// reaches into it.
std::string profileClock(const OverallSituation& profile);
void setProfileClock(OverallSituation& profile, const std::string& text);

}  // namespace lives
