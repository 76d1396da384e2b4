/*
 * Does the calendar arithmetic behind 14-digit clock texts. A text is parsed into a ClockTime,
 * stepped forward or compared with another, and formatted back. Both stepping functions carry into
 * the date through nextDay and stop at lastClock, while differences go through the day numbers of
 * sum. parseClock checks only length and digits, so isValidClock decides whether a text names a
 * real time.
 */
#include "profile/LivesClock.h"

#include <cctype>
#include <cstdio>

namespace lives {

namespace {

// February stands at 28; daysInMonth and sum each account for the leap day themselves.
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kFirstYear = 1000;
constexpr int kLastYear = 9999;  // a fifth digit would make the text unreadable

// The clock stands still at the last second it can write.
ClockTime lastClock() {
    ClockTime t;
    t.year = kLastYear;
    t.month = 12;
    t.day = 31;
    t.hour = 23;
    t.minute = 59;
    t.second = 59;
    return t;
}

// Needs at + len within s and digits only; parseClock checks both first.
int field(const std::string& s, std::size_t at, std::size_t len) {
    int v = 0;
    for (std::size_t i = at; i < at + len; ++i) v = v * 10 + (s[i] - '0');
    return v;
}

// Past the last day of the month comes day 1 of the next, past month 12
// month 1 of the next year.
void nextDay(ClockTime& t) {
    t.day += 1;
    if (t.day <= daysInMonth(t.year, t.month)) return;
    t.day = 1;
    t.month += 1;
    if (t.month > 12) {
        t.month = 1;
        t.year += 1;
    }
}

}  // namespace

bool isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    if (m == 2) return isLeapYear(y) ? 29 : 28;
    if (m < 1 || m > 12) return 30;
    return kMonthDays[m - 1];
}

long long sum(int y, int m, int d) {
    const long long yy = y;
    // Counts the leap days of the years before y: for 2016, 503 - 20 + 5 = 488. The constant
    // offset cancels when two dates are subtracted.
    long long n = 365 * yy + (yy - 1) / 4 - (yy - 1) / 100 + (yy - 1) / 400 + 1;
    for (int i = 1; i < m && i <= 12; ++i) n += kMonthDays[i - 1];
    // The leap day of y itself counts only from March on.
    if (m > 2 && isLeapYear(y)) n += 1;
    return n + d;
}

bool parseClock(const std::string& text, ClockTime& out) {
    if (text.size() != 14) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    // Reached only after every check, so a failed parse leaves out untouched.
    out.year = field(text, 0, 4);
    out.month = field(text, 4, 2);
    out.day = field(text, 6, 2);
    out.hour = field(text, 8, 2);
    out.minute = field(text, 10, 2);
    out.second = field(text, 12, 2);
    return true;
}

bool isValidClock(const std::string& text) {
    ClockTime t;
    if (!parseClock(text, t)) return false;
    // Hour, minute and second need no lower bound, since fields read from digits cannot be
    // negative.
    return t.year >= kFirstYear && t.year <= kLastYear && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= daysInMonth(t.year, t.month) && t.hour <= 23 && t.minute <= 59 && t.second <= 59;
}

std::string formatClock(const ClockTime& t) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

std::string formatClock(const std::tm& tm) {
    ClockTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second would read as a bad clock
    return formatClock(t);
}

long long elapsedSeconds(const ClockTime& a, const ClockTime& b) {
    const long long secA = a.hour * 3600LL + a.minute * 60LL + a.second;
    const long long secB = b.hour * 3600LL + b.minute * 60LL + b.second;
    // From 23:59:50 to 00:00:10 the next day: 86400 + 10 - 86390 = 20.
    return (sum(b.year, b.month, b.day) - sum(a.year, a.month, a.day)) * 86400 + secB - secA;
}

ClockTime addSecond(ClockTime t) {
    if (++t.second < 60) return t;
    t.second = 0;
    if (++t.minute < 60) return t;
    t.minute = 0;
    if (++t.hour < 24) return t;
    t.hour = 0;
    nextDay(t);
    return t.year > kLastYear ? lastClock() : t;
}

ClockTime addMinutes(ClockTime t, long long minutes) {
    if (minutes <= 0) return t;
    // 23:50 plus 30 minutes: total 80 leaves minute 20 and carries 1, and hour 24 becomes 0 with
    // one day to add.
    const long long total = t.minute + minutes;
    t.minute = int(total % 60);
    const long long hours = t.hour + total / 60;
    t.hour = int(hours % 24);
    // Months differ in length, so days are added singly; the stop at the last year bounds the loop
    // for huge counts.
    for (long long days = hours / 24; days > 0; --days) {
        nextDay(t);
        if (t.year > kLastYear) return lastClock();
    }
    return t;
}

std::string removeDashes(const std::string& text) {
    if (text == "error") return text;
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '-') out += c;
    }
    return out;
}

}  // namespace lives
