/*
 * Converts between clock texts and ClockTime and does calendar arithmetic on them. elapsedSeconds
 * turns both times into a day number plus seconds within the day, while addMinutes carries field
 * by field from minute up to year. Both rest on the same month table and leap rule, so they agree
 * on where a month ends.
 */
#include "rules/LifeClock.h"

#include <cctype>
#include <cstdio>

#include "profile/OverallSituation.h"

namespace lives {

namespace {

constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// A month outside 1 to 12 yields 30 and never reaches the table, whose index must stay within 0 to
// 11.
int daysInMonth(int y, int m) {
    if (m == 2) return isLeap(y) ? 29 : 28;
    if (m < 1 || m > 12) return 30;
    return kMonthDays[m - 1];
}

// Only differences between two results matter. The divisions count the leap days of the years
// before t.year; this year's own is added once February is past. 28 February 2024 to 1 March 2024
// is therefore 2 days.
long long dayNumber(const ClockTime& t) {
    const long long y = t.year;
    long long n = 365 * y + (y - 1) / 4 - (y - 1) / 100 + (y - 1) / 400 + 1;
    for (int m = 1; m < t.month && m <= 12; ++m) n += kMonthDays[m - 1];
    if (t.month > 2 && isLeap(t.year)) n += 1;
    return n + t.day;
}

// Does no bounds or digit check; parseClock has done both before calling.
int field(const std::string& s, std::size_t at, std::size_t len) {
    int v = 0;
    for (std::size_t i = at; i < at + len; ++i) v = v * 10 + (s[i] - '0');
    return v;
}

// clockString is protected: a derived class may name it, and the member
// pointer it forms works on any profile object.
struct ClockAccess : OverallSituation {
    static std::string OverallSituation::*member() { return &ClockAccess::clockString; }
};

}  // namespace

std::string profileClock(const OverallSituation& profile) {
    return profile.*ClockAccess::member();
}

void setProfileClock(OverallSituation& profile, const std::string& text) {
    profile.*ClockAccess::member() = text;
}

// Leaves out untouched on failure. Ranges are not checked, so month 13 parses.
bool parseClock(const std::string& text, ClockTime& out) {
    if (text.size() != 14) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    out.year = field(text, 0, 4);
    out.month = field(text, 4, 2);
    out.day = field(text, 6, 2);
    out.hour = field(text, 8, 2);
    out.minute = field(text, 10, 2);
    out.second = field(text, 12, 2);
    return true;
}

std::string formatClock(const ClockTime& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

long long elapsedSeconds(const ClockTime& a, const ClockTime& b) {
    const long long secA = a.hour * 3600LL + a.minute * 60LL + a.second;
    const long long secB = b.hour * 3600LL + b.minute * 60LL + b.second;
    return (dayNumber(b) - dayNumber(a)) * 86400 + secB - secA;
}

// Carries go forwards only, so minutes must be zero or more. For example, 23:50 on 28 February
// 2024 plus 15 gives total 65: minute 5, hour 24 becomes 0 with one day carried, hence 00:05 on
// the 29th.
ClockTime addMinutes(ClockTime t, long long minutes) {
    long long total = t.minute + minutes;
    t.minute = int(total % 60);
    long long hours = t.hour + total / 60;
    t.hour = int(hours % 24);
    long long days = hours / 24;
    while (days-- > 0) {
        t.day += 1;
        if (t.day > daysInMonth(t.year, t.month)) {
            t.day = 1;
            t.month += 1;
            if (t.month > 12) {
                t.month = 1;
                t.year += 1;
            }
        }
    }
    return t;
}

}  // namespace lives
