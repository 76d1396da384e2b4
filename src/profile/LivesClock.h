// Clock texts of the lives rule: 14 digits YYYYMMDDhhmmss, parsed by
// position. Pure functions; the profile's running clock (getTime/setTime)
// and the lives rules (LivesRules.h) build on them.
#pragma once

#include <ctime>
#include <string>

namespace lives {

struct ClockTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// False for anything but 14 decimal digits. The fields are taken as they
// stand: "20151345..." parses to month 13 (see isValidClock).
bool parseClock(const std::string& text, ClockTime& out);
// 14 digits that name a real date and time (year 1000..9999, month 1..12,
// the month's days, hour 0..23, minute and second 0..59). A year outside
// would not be read back as four digits.
bool isValidClock(const std::string& text);
// Every field padded to its width (the year to four digits).
std::string formatClock(const ClockTime& t);
// The local date-time as a clock text.
std::string formatClock(const std::tm& tm);

bool isLeapYear(int y);
// Days of month m; a month outside 1..12 counts as 30.
int daysInMonth(int y, int m);
// The day number of a date: 365 y + the leap days before y, the days of the
// months before m and d.
long long sum(int y, int m, int d);
// Seconds from a to b; negative when b is earlier.
long long elapsedSeconds(const ClockTime& a, const ClockTime& b);

// One second later, with the calendar carries (seconds, minutes, hours, the
// month's days, months into years). Stands at 9999-12-31 23:59:59.
ClockTime addSecond(ClockTime t);
// Adds minutes with the same carries (and the same end); the seconds stay.
ClockTime addMinutes(ClockTime t, long long minutes);

// The host's time answer with every "-" removed ("error" stays "error").
std::string removeDashes(const std::string& text);

}  // namespace lives
