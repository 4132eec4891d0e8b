/*
 * Reads, writes and computes with DateTime values. Every calculation goes through day counts since
 * 1970-01-01 in the proleptic Gregorian calendar, or milliseconds since then, using floor division
 * so that times before 1970 land in the right day and week. A small cursor reads the accepted date
 * and time layouts, convert-style numbers pick an output layout, and the date-part functions add,
 * subtract and extract on the same day counts. Results outside years 1 to 9999 come back as
 * nullopt.
 */
#include "simulator/base/DateTimeText.h"

#include "simulator/base/NameFolding.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <utility>

namespace sim {

namespace {

constexpr std::int64_t kMillisPerDay = 86'400'000;
// Shared by the reader and the formatters, indexed by month − 1.
constexpr std::array<const char*, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Rounds toward negative infinity where plain division rounds toward zero: floorDiv(-1, 7) is -1
// where -1 / 7 is 0, which keeps days before 1970 in the right day, era and week.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Days since 1970-01-01 in the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // The year is counted from March, so a leap day is the last day of its year; January and
    // February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    // Day of that March-based year: March gives (0 + 2) / 5 = 0, April (153 + 2) / 5 = 31, January
    // (153 × 10 + 2) / 5 = 306.
    const std::int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 146097 is the number of days in 400 Gregorian years (400 × 365 + 97). For 1970-01-01, y
    // becomes 1969, era 4, yearOfEra 369, dayOfYear 306 and dayOfEra 135080, and 4 × 146097 +
    // 135080 = 719468, so the subtraction makes that date day 0.
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of daysFromCivil. Day 0 gives era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306
// and mp 10, so day 1 and month 1. The year is 369 + 1600 + 1 = 1970, the + 1 because January
// closes the March-based year before it.
void civilFromDays(std::int64_t days, DateTime& out) {
    days += 719468;
    const std::int64_t era = floorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    out.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    out.year = static_cast<int>(yearOfEra + era * 400 + (out.month <= 2 ? 1 : 0));
}

bool leapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// month must be 1 to 12, as it indexes the table.
int daysInMonth(int year, int month) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : lengths[month - 1];
}

std::int64_t daysOf(const DateTime& value) {
    return daysFromCivil(value.year, value.month, value.day);
}

// Whole milliseconds since 1970-01-01; the 60LL keeps the time arithmetic in 64 bits.
std::int64_t millisOf(const DateTime& value) {
    return daysOf(value) * kMillisPerDay +
           ((value.hour * 60LL + value.minute) * 60 + value.second) * 1000 + value.millisecond;
}

// floorDiv keeps the remainder non-negative before 1970: −1 ms gives day −1 and 86,399,999 ms,
// that is 1969-12-31 23:59:59.999.
std::optional<DateTime> fromMillis(std::int64_t millis) {
    DateTime out;
    const std::int64_t days = floorDiv(millis, kMillisPerDay);
    std::int64_t rest = millis - days * kMillisPerDay;
    civilFromDays(days, out);
    out.millisecond = static_cast<int>(rest % 1000);
    rest /= 1000;
    out.second = static_cast<int>(rest % 60);
    rest /= 60;
    out.minute = static_cast<int>(rest % 60);
    out.hour = static_cast<int>(rest / 60);
    if (out.year < 1 || out.year > 9999)
        return std::nullopt;
    return out;
}

// Sunday starts a week, as under the server's default "datefirst".
std::int64_t weekIndex(std::int64_t days) {
    return floorDiv(days + 4, 7);
}

// Each field is range-checked and the day against its month's length, so Feb 29 passes only in a
// leap year and hour 24 fails.
bool valid(const DateTime& v) {
    return v.year >= 1 && v.year <= 9999 && v.month >= 1 && v.month <= 12 && v.day >= 1 &&
           v.day <= daysInMonth(v.year, v.month) && v.hour >= 0 && v.hour < 24 && v.minute >= 0 &&
           v.minute < 60 && v.second >= 0 && v.second < 60 && v.millisecond >= 0 &&
           v.millisecond < 1000;
}

// A cursor over the input text for the date-time reader.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    std::size_t position() const { return pos_; }
    void rewind(std::size_t position) { pos_ = position; }
    void skipBlanks() {
        while (!atEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
            ++pos_;
    }
    bool accept(char c) {
        if (atEnd() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }
    // Up to maxDigits digits; returns how many were read.
    int number(int& out, int maxDigits) {
        int count = 0;
        out = 0;
        while (!atEnd() && count < maxDigits && text_[pos_] >= '0' && text_[pos_] <= '9') {
            out = out * 10 + (text_[pos_] - '0');
            ++pos_;
            ++count;
        }
        return count;
    }
    // Reads the run of ASCII letters at the cursor and matches its first three case-insensitively,
    // so "mar" and "March" both give 3 while "Ma" gives 0. The cursor moves past the whole word
    // only on a match.
    int monthName() {
        std::size_t end = pos_;
        while (end < text_.size() && ((text_[end] | 0x20) >= 'a' && (text_[end] | 0x20) <= 'z'))
            ++end;
        const std::string_view word = text_.substr(pos_, end - pos_);
        for (int m = 0; m < 12; ++m) {
            const std::string_view name = kMonthNames[static_cast<std::size_t>(m)];
            if (word.size() >= 3 && equalsIgnoreCase(word.substr(0, 3), name)) {
                pos_ = end;
                return m + 1;
            }
        }
        return 0;
    }
    bool acceptWord(std::string_view word) {
        if (!equalsIgnoreCase(text_.substr(pos_, word.size()), word))
            return false;
        pos_ += word.size();
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// HH:MM[:SS[.fff|:fff]][ ][AM|PM], or HH[ ]AM|PM.
bool readTime(Reader& in, DateTime& out) {
    // A bare number with no colon is accepted here as an hour, which is why parseDateTime also
    // wants a ':' before taking text as a time alone.
    if (in.number(out.hour, 2) == 0)
        return false;
    if (in.accept(':')) {
        if (in.number(out.minute, 2) != 2)
            return false;
        if (in.accept(':')) {
            if (in.number(out.second, 2) != 2)
                return false;
            if (in.accept('.') || in.accept(':')) {
                int fraction = 0;
                const int digits = in.number(fraction, 3);
                if (digits == 0)
                    return false;
                // The fraction scales by its digit count: ".5" is 500 ms, ".05" 50 ms, and
                // ".123456" 123 ms with the rest read and dropped.
                out.millisecond = digits == 1   ? fraction * 100
                                  : digits == 2 ? fraction * 10
                                                : fraction;
                int ignored = 0;
                in.number(ignored, 6); // digits past the millisecond are dropped
            }
        }
    }
    in.skipBlanks();
    const bool pm = in.acceptWord("pm");
    if (pm || in.acceptWord("am")) {
        // With AM or PM the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes
        // 13. Without them the hour stays as read, and valid() later refuses 24 or more.
        if (out.hour < 1 || out.hour > 12)
            return false;
        out.hour = out.hour % 12 + (pm ? 12 : 0);
    }
    return true;
}

// Layouts are tried in a fixed order, by a leading month name, then by the count of leading digits
// and what follows them. "20240315" reads as 2024, 3, 15; "2024/3/15" and "3/15/2024" are told
// apart by their separators; "15 Mar 2024" by the month name after the day. Other digit counts
// fail, and out-of-range fields such as month 13 are left to valid().
bool readDate(Reader& in, DateTime& out) {
    int first = 0;
    if (const int month = in.monthName()) { // Mon DD YYYY
        out.month = month;
        in.skipBlanks();
        if (in.number(out.day, 2) == 0)
            return false;
        in.accept(',');
        in.skipBlanks();
        return in.number(out.year, 4) == 4;
    }
    const int digits = in.number(first, 8);
    if (digits == 8) { // YYYYMMDD
        out.year = first / 10000;
        out.month = first / 100 % 100;
        out.day = first % 100;
        return true;
    }
    if (digits == 4 && (in.accept('-') || in.accept('/'))) { // YYYY-MM-DD
        out.year = first;
        return in.number(out.month, 2) > 0 && (in.accept('-') || in.accept('/')) &&
               in.number(out.day, 2) > 0;
    }
    if (digits >= 1 && digits <= 2 && in.accept('/')) { // MM/DD/YYYY
        out.month = first;
        return in.number(out.day, 2) > 0 && in.accept('/') && in.number(out.year, 4) == 4;
    }
    if (digits >= 1 && digits <= 2) { // DD Mon YYYY
        out.day = first;
        in.skipBlanks();
        const int month = in.monthName();
        in.skipBlanks();
        out.month = month;
        return month != 0 && in.number(out.year, 4) == 4;
    }
    return false;
}

} // namespace

// A case-insensitive linear search over full names and their abbreviations; an unknown name gives
// nullopt.
std::optional<DatePart> datePartNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, DatePart>, 22> names = {{
        {"year", DatePart::Year},
        {"yy", DatePart::Year},
        {"quarter", DatePart::Quarter},
        {"qq", DatePart::Quarter},
        {"month", DatePart::Month},
        {"mm", DatePart::Month},
        {"week", DatePart::Week},
        {"wk", DatePart::Week},
        {"dayofyear", DatePart::DayOfYear},
        {"dy", DatePart::DayOfYear},
        {"day", DatePart::Day},
        {"dd", DatePart::Day},
        {"weekday", DatePart::Weekday},
        {"dw", DatePart::Weekday},
        {"hour", DatePart::Hour},
        {"hh", DatePart::Hour},
        {"minute", DatePart::Minute},
        {"mi", DatePart::Minute},
        {"second", DatePart::Second},
        {"ss", DatePart::Second},
        {"millisecond", DatePart::Millisecond},
        {"ms", DatePart::Millisecond},
    }};
    for (const auto& [candidate, part] : names)
        if (equalsIgnoreCase(candidate, name))
            return part;
    return std::nullopt;
}

// Indexes by the enum's value, so the array must follow DatePart's order; only full names come
// back, so "yy" read by datePartNamed is written as "year".
std::string_view datePartName(DatePart part) {
    static constexpr std::array<std::string_view, 11> names = {
        "year",    "quarter", "month",  "week",   "dayofyear",  "day",
        "weekday", "hour",    "minute", "second", "millisecond"};
    return names[static_cast<std::size_t>(part)];
}

// After trimming, the text is read first as a time alone; failing that, it is read from the start
// again as a date with an optional time. Leftover text or fields that fail valid() give nullopt.
std::optional<DateTime> parseDateTime(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    DateTime out;
    Reader in(text);
    const std::size_t start = in.position();
    // Without the colon test a bare "10" would read as 10 o'clock.
    const bool timeOnly = readTime(in, out) && in.atEnd() && text.find(':') != text.npos;
    if (!timeOnly) {
        out = DateTime{};
        in.rewind(start);
        if (!readDate(in, out))
            return std::nullopt;
        // A date and a time may be joined by 'T' or by blanks, so "2024-03-15T10:30" and
        // "2024-03-15 10:30" read alike; a date alone leaves the time fields as DateTime sets
        // them.
        if (!in.accept('T'))
            in.skipBlanks();
        if (!in.atEnd() && !readTime(in, out))
            return std::nullopt;
        in.skipBlanks();
        if (!in.atEnd())
            return std::nullopt;
    }
    if (!valid(out))
        return std::nullopt;
    return out;
}

// A valid value fills 23 characters, e.g. "2024-03-05 13:07:09.045".
std::string formatDateTime(const DateTime& v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", v.year, v.month,
                  v.day, v.hour, v.minute, v.second, v.millisecond);
    return buffer;
}

std::string formatDateTimeStyle(const DateTime& v, int style) {
    // Styles from 100 write the full year, as do 0 and 23, and those below it two digits; style %
    // 100 picks the layout. For 2024-03-05, style 1 gives "03/05/24" and 101 gives "03/05/2024".
    // Styles 8, 9, 23 and the default ignore the two-digit choice. An unknown style falls to the
    // default, which for 13:07 gives "Mar  5 2024  1:07PM".
    const bool century = style >= 100 || style == 0 || style == 23;
    const int year = century ? v.year : v.year % 100;
    const int yearWidth = century ? 4 : 2;
    const char* month = kMonthNames[static_cast<std::size_t>(v.month - 1)];
    // Hours 0 and 12 both show as 12, so midnight is 12AM and noon 12PM.
    const int hour12 = v.hour % 12 == 0 ? 12 : v.hour % 12;
    const char* meridiem = v.hour < 12 ? "AM" : "PM";
    char buffer[64];
    switch (style % 100) {
    case 1:
        std::snprintf(buffer, sizeof buffer, "%02d/%02d/%0*d", v.month, v.day, yearWidth, year);
        break;
    case 2:
        std::snprintf(buffer, sizeof buffer, "%0*d.%02d.%02d", yearWidth, year, v.month, v.day);
        break;
    case 3:
        std::snprintf(buffer, sizeof buffer, "%02d/%02d/%0*d", v.day, v.month, yearWidth, year);
        break;
    case 4:
        std::snprintf(buffer, sizeof buffer, "%02d.%02d.%0*d", v.day, v.month, yearWidth, year);
        break;
    case 5:
        std::snprintf(buffer, sizeof buffer, "%02d-%02d-%0*d", v.day, v.month, yearWidth, year);
        break;
    case 6:
        std::snprintf(buffer, sizeof buffer, "%02d %s %0*d", v.day, month, yearWidth, year);
        break;
    case 7:
        std::snprintf(buffer, sizeof buffer, "%s %02d, %0*d", month, v.day, yearWidth, year);
        break;
    case 8:
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", v.hour, v.minute, v.second);
        break;
    case 9:
        std::snprintf(buffer, sizeof buffer, "%s %2d %04d %2d:%02d:%02d:%03d%s", month, v.day,
                      v.year, hour12, v.minute, v.second, v.millisecond, meridiem);
        break;
    case 10:
        std::snprintf(buffer, sizeof buffer, "%02d-%02d-%0*d", v.month, v.day, yearWidth, year);
        break;
    case 11:
        std::snprintf(buffer, sizeof buffer, "%0*d/%02d/%02d", yearWidth, year, v.month, v.day);
        break;
    case 12:
        std::snprintf(buffer, sizeof buffer, "%0*d%02d%02d", yearWidth, year, v.month, v.day);
        break;
    case 23:
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", v.year, v.month,
                      v.day, v.hour, v.minute, v.second);
        break;
    default:
        std::snprintf(buffer, sizeof buffer, "%s %2d %04d %2d:%02d%s", month, v.day, v.year, hour12,
                      v.minute, meridiem);
        break;
    }
    return buffer;
}

// Month-like parts work on a count of months, keeping the day and only cutting it to the new
// month's length. Day and time parts add milliseconds and convert back through fromMillis, which
// refuses years outside 1 to 9999.
std::optional<DateTime> addToDate(const DateTime& value, DatePart part, std::int64_t amount) {
    // Any amount beyond ten thousand years in the part's unit leaves the range.
    const auto within = [&](std::int64_t unitsInTenThousandYears) {
        return amount >= -unitsInTenThousandYears && amount <= unitsInTenThousandYears;
    };
    switch (part) {
    case DatePart::Year:
    case DatePart::Quarter:
    case DatePart::Month: {
        const std::int64_t monthsPerUnit = part == DatePart::Year      ? 12
                                           : part == DatePart::Quarter ? 3
                                                                       : 1;
        // 120,000 months is ten thousand years: up to 10,000 years or 40,000 quarters.
        if (!within(120'000 / monthsPerUnit))
            return std::nullopt;
        const std::int64_t months = value.year * 12LL + (value.month - 1) + amount * monthsPerUnit;
        DateTime out = value;
        // floorDiv keeps the month in range when the count is negative. For example, 2024-03 plus
        // 14 months is 2024 × 12 + 2 + 14 = 24304, which gives year 2025 and month 24304 − 24300 +
        // 1 = 5.
        out.year = static_cast<int>(floorDiv(months, 12));
        out.month = static_cast<int>(months - out.year * 12LL) + 1;
        if (out.year < 1 || out.year > 9999)
            return std::nullopt;
        // Jan 31 plus one month becomes Feb 29 in 2024 and Feb 28 in 2023.
        out.day = std::min(out.day, daysInMonth(out.year, out.month));
        return out;
    }
    case DatePart::Week:
    case DatePart::DayOfYear:
    case DatePart::Day:
    case DatePart::Weekday: {
        const std::int64_t days = part == DatePart::Week ? 7 : 1;
        // 3,700,000 days is a little over ten thousand years (about 3,652,425 days). Weekday and
        // DayOfYear add days just as Day does.
        if (!within(3'700'000 / days))
            return std::nullopt;
        return fromMillis(millisOf(value) + amount * days * kMillisPerDay);
    }
    case DatePart::Hour:
    case DatePart::Minute:
    case DatePart::Second:
    case DatePart::Millisecond: {
        const std::int64_t unit = part == DatePart::Hour     ? 3'600'000
                                  : part == DatePart::Minute ? 60'000
                                  : part == DatePart::Second ? 1000
                                                             : 1;
        // The same day bound is scaled to the unit: for milliseconds, 3,700,000 × 86,400,000 is
        // about 3.2e14, well inside int64.
        if (!within(3'700'000 * (kMillisPerDay / unit)))
            return std::nullopt;
        return fromMillis(millisOf(value) + amount * unit);
    }
    }
    return std::nullopt;
}

// Counts the unit boundaries crossed, not whole units elapsed: 2023-12-31 to 2024-01-01 is one
// year, and 10:59 to 11:00 is one hour. Fields smaller than the part are ignored, DayOfYear and
// Weekday count days like Day, and an earlier to gives a negative result.
std::int64_t dateDifference(DatePart part, const DateTime& from, const DateTime& to) {
    const auto hours = [](const DateTime& v) { return daysOf(v) * 24 + v.hour; };
    const auto minutes = [&](const DateTime& v) { return hours(v) * 60 + v.minute; };
    const auto seconds = [&](const DateTime& v) { return minutes(v) * 60 + v.second; };
    switch (part) {
    case DatePart::Year:
        return to.year - from.year;
    case DatePart::Quarter:
        return (to.year * 4LL + (to.month - 1) / 3) - (from.year * 4LL + (from.month - 1) / 3);
    case DatePart::Month:
        return (to.year * 12LL + to.month) - (from.year * 12LL + from.month);
    case DatePart::Week:
        return weekIndex(daysOf(to)) - weekIndex(daysOf(from));
    case DatePart::DayOfYear:
    case DatePart::Day:
    case DatePart::Weekday:
        return daysOf(to) - daysOf(from);
    case DatePart::Hour:
        return hours(to) - hours(from);
    case DatePart::Minute:
        return minutes(to) - minutes(from);
    case DatePart::Second:
        return seconds(to) - seconds(from);
    case DatePart::Millisecond:
        return millisOf(to) - millisOf(from);
    }
    return 0;
}

int datePartOf(DatePart part, const DateTime& v) {
    switch (part) {
    case DatePart::Year:
        return v.year;
    case DatePart::Quarter:
        return (v.month - 1) / 3 + 1;
    case DatePart::Month:
        return v.month;
    case DatePart::Week:
        // Counts Sunday boundaries since the week holding January 1, which is week 1 however few
        // of its days fall in the year.
        return static_cast<int>(weekIndex(daysOf(v)) - weekIndex(daysFromCivil(v.year, 1, 1))) + 1;
    case DatePart::DayOfYear:
        return static_cast<int>(daysOf(v) - daysFromCivil(v.year, 1, 1)) + 1;
    case DatePart::Day:
        return v.day;
    case DatePart::Weekday:
        // Gives 1 for Sunday through 7 for Saturday: the days since the week's Sunday, plus 1. For
        // Thursday 1970-01-01 that is 4 + 1 = 5.
        return static_cast<int>(daysOf(v) + 4 - weekIndex(daysOf(v)) * 7) + 1;
    case DatePart::Hour:
        return v.hour;
    case DatePart::Minute:
        return v.minute;
    case DatePart::Second:
        return v.second;
    case DatePart::Millisecond:
        return v.millisecond;
    }
    return 0;
}

// Converts through the C library's local time zone. floorDiv keeps the millisecond in 0 to 999
// before 1970, and a leap second (tm_sec 60) is held at 59 so that valid() accepts the value.
DateTime localDateTime(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(when.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(floorDiv(sinceEpoch, 1000));
    std::tm local{};
    localtime_r(&seconds, &local);
    DateTime out;
    out.year = local.tm_year + 1900;
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
    out.hour = local.tm_hour;
    out.minute = local.tm_min;
    out.second = std::min(local.tm_sec, 59);
    out.millisecond = static_cast<int>(sinceEpoch - floorDiv(sinceEpoch, 1000) * 1000);
    return out;
}

} // namespace sim
