/*
 * Turns result columns into TDS 5.0 column descriptions and encodes rows against them.
 * chooseFormat picks one WireColumn per name: a numeric(p,s) entry becomes NumN, integers become
 * IntN of 4 or 8 bytes, reals become FloatN, date-times become DateTimeN, and every other kind
 * becomes a character or binary type sized from the rows in hand. writeRowFormat sends those
 * descriptions as one ROWFMT token. writeRow then encodes each value through writeValue against
 * the column chosen earlier, so the same column vector must go to both calls. A value that cannot
 * take its column's type throws sim::SimError with a server-style number and severity.
 */
#include "simulator/tds/RowFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>

namespace tds {

namespace {

using sim::SimValue;

constexpr std::uint8_t kRowFormat = 0xEE;
constexpr std::uint8_t kRow = 0xD1;
// Every column is described with this status, so any value may travel as NULL; writeValue relies
// on it when it sends a zero length for a null.
constexpr std::uint8_t kNullable = 0x20;
// The widest value a one-byte length can declare; anything longer switches to a Long type with a
// four-byte length.
constexpr std::uint32_t kShortLimit = 255;
// The longest character or binary value the server keeps.
constexpr std::uint32_t kLongLimit = 16384;

bool fitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

// With no format argument, to_chars writes the shortest text that reads back to the same double,
// so 0.1 gives "0.1"; 32 bytes hold the longest such text.
std::string realText(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// The text a value shows in a character column.
std::string textOf(const SimValue& value) {
    // Text, DateTime and any other kind fall through to the stored text.
    switch (value.kind) {
    case SimValue::Kind::Integer:
        return std::to_string(value.integer);
    case SimValue::Kind::Real:
        return realText(value.real);
    case SimValue::Kind::Binary:
        return std::string(value.bytes.begin(), value.bytes.end());
    default:
        return value.text;
    }
}

// Text and date-time values are measured in place; every other kind is measured by its formatted
// text, so the integer -42 measures 3.
std::size_t byteLength(const SimValue& value) {
    if (value.kind == SimValue::Kind::Binary)
        return value.bytes.size();
    if (value.kind == SimValue::Kind::Text || value.kind == SimValue::Kind::DateTime)
        return value.text.size();
    return textOf(value).size();
}

// Examples: a complete result whose longest value is 0 bytes declares width 1, and one whose
// longest is 10 declares 10; an incomplete one with longest 10 declares 255; a longest of 300
// gives a Long type of 16384 either way.
WireColumn sized(std::string name, bool binary, std::size_t longest, bool complete) {
    if (longest <= kShortLimit) {
        // A result whose every value is known declares its real width, as a
        // table's column would; otherwise the whole short range.
        const std::uint32_t width =
            complete ? std::uint32_t(std::max<std::size_t>(longest, 1)) : kShortLimit;
        return {std::move(name), binary ? WireType::VarBinary : WireType::VarChar, width};
    }
    return {std::move(name), binary ? WireType::LongBinary : WireType::LongChar, kLongLimit};
}

// Each row must hold at least c+1 values, because row[c] is read unchecked.
WireColumn columnFor(const std::string& name, SimValue::Kind kind, const Rows& rows, std::size_t c,
                     bool complete) {
    switch (kind) {
    case SimValue::Kind::Integer: {
        // Only integer values decide the width; other kinds in the column are skipped, and a later
        // integer past 32 bits meets the overflow check in writeValue.
        const bool small = std::all_of(rows.begin(), rows.end(), [c](const auto& row) {
            return row[c].kind != SimValue::Kind::Integer || fitsInt32(row[c].integer);
        });
        return {name, WireType::IntN, small ? 4u : 8u};
    }
    case SimValue::Kind::Real:
        return {name, WireType::FloatN, 8};
    case SimValue::Kind::DateTime:
        return {name, WireType::DateTimeN, 8};
    default:
        break;
    }
    // Character and binary kinds, including a Null kind that chooseFormat turned into Text, are
    // sized from the longest value among the rows in hand; a longer later value is cut by
    // writeCharacters.
    std::size_t longest = 0;
    for (const auto& row : rows)
        longest = std::max(longest, byteLength(row[c]));
    return sized(name, kind == SimValue::Kind::Binary, longest, complete);
}

// Bytes of a numeric value of this precision: the sign byte, then the
// fewest bytes that hold any magnitude below 10^precision.
std::uint32_t numericLength(int precision) {
    // Example: precision 10 needs 10 × 3.32 / 8 = 4.15 bits-per-byte units, rounded up to 5, so
    // the value takes 6 bytes; precision 38 gives 16 + 1 = 17.
    return 1 + std::uint32_t(std::ceil(precision * std::log2(10.0) / 8));
}

WireColumn exactColumn(const std::string& name, const sim::SimExactType& exact) {
    return {name, WireType::NumN, numericLength(exact.precision), std::uint8_t(exact.precision),
            std::uint8_t(exact.scale)};
}

// Long types declare a four-byte maximum length and the others a single byte, so a VarChar of
// width 255 sends 0xFF; NumN then adds its precision and scale.
void writeTypeInfo(ByteWriter& out, const WireColumn& column) {
    out.byte(std::uint8_t(column.type));
    if (column.type == WireType::LongChar || column.type == WireType::LongBinary)
        out.u32(column.maxLength);
    else
        out.byte(std::uint8_t(column.maxLength));
    if (column.type == WireType::NumN) {
        out.byte(column.precision);
        out.byte(column.scale);
    }
}

// Raises message number 257 at severity 16, naming the source and target types.
[[noreturn]] void refuseConversion(const char* from, const char* to) {
    throw sim::SimError({257, 16, 1, 1,
                         std::string("Implicit conversion from datatype '") + from + "' to '" + to +
                             "' is not allowed.  Use the CONVERT function to run this query."});
}

// Reals truncate toward zero, so 3.9 gives 3 and -3.9 gives -3. The 9.2e18 bound keeps the cast
// below the int64 range; other reals and other kinds are refused.
std::int64_t integerOf(const SimValue& value) {
    if (value.kind == SimValue::Kind::Integer)
        return value.integer;
    if (value.kind == SimValue::Kind::Real && std::isfinite(value.real) &&
        std::fabs(value.real) < 9.2e18)
        return std::int64_t(value.real);
    refuseConversion("VARCHAR", "INT");
}

// Integers widen to double, which loses precision above 2^53.
double realOf(const SimValue& value) {
    if (value.kind == SimValue::Kind::Real)
        return value.real;
    if (value.kind == SimValue::Kind::Integer)
        return double(value.integer);
    refuseConversion("VARCHAR", "FLOAT");
}

// The digit count is taken after scaling and after leading zeros are stripped.
[[noreturn]] void refuseExact(const std::string& digits, const WireColumn& column) {
    throw sim::SimError({247, 16, 1, 1,
                         "Arithmetic overflow during implicit conversion of a value with " +
                             std::to_string(digits.size()) + " digits to a NUMERIC(" +
                             std::to_string(column.precision) + "," + std::to_string(column.scale) +
                             ") field ."});
}

// The decimal digits, without leading zeros, of |value| * 10^scale rounded
// to a whole number, from the value's text at the scale.
std::string scaledDigits(const SimValue& value, int scale, bool& negative) {
    const auto text = sim::exactText(value, scale);
    // An empty result means the value has no exact text at this scale; the refusal names FLOAT for
    // a real and VARCHAR for anything else.
    if (!text)
        refuseConversion(value.kind == SimValue::Kind::Real ? "FLOAT" : "VARCHAR", "NUMERIC");
    // The sign is read before the '-' is dropped together with the point, so text "-0.50" gives
    // digits "050" and sets negative.
    negative = text->front() == '-';
    std::string digits;
    std::copy_if(text->begin(), text->end(), std::back_inserter(digits),
                 [](char c) { return c != '.' && c != '-'; });
    // The min covers an all-zero string, where find_first_not_of returns npos: the whole string
    // goes and zero becomes empty digits. So "050" becomes "50".
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    return digits;
}

// Length, sign byte (1 negative), then the magnitude big-endian in the
// column's full width.
void writeExact(ByteWriter& out, const WireColumn& column, const SimValue& value) {
    bool negative = false;
    std::string digits = scaledDigits(value, column.scale, negative);
    // Example: NUMERIC(5,2) given 1234.5 scales to 123450, which has six digits, more than 5, so
    // it is refused with 247.
    if (digits.size() > column.precision)
        refuseExact(digits, column);
    // This is the full column width less the sign byte, zero-filled and written from the end.
    // Because the digit count is within the precision, the division ends inside it, and unused
    // high bytes stay zero.
    std::vector<std::uint8_t> magnitude(column.maxLength - 1);
    // Long division of the decimal digits by 256, lowest byte first.
    for (auto byte = magnitude.rbegin(); byte != magnitude.rend() && !digits.empty(); ++byte) {
        std::string quotient;
        unsigned remainder = 0;
        // Trace for "300": the remainders run 3, 30, 300; at 300 the quotient becomes "1" and the
        // remainder 44, so the last byte is 44. The next pass leaves remainder 1 and an empty
        // quotient, so the byte before it is 1. That gives 0x01 0x2C, which is 300.
        for (const char digit : digits) {
            remainder = remainder * 10 + unsigned(digit - '0');
            if (!quotient.empty() || remainder >= 256)
                quotient += char('0' + remainder / 256);
            remainder %= 256;
        }
        *byte = std::uint8_t(remainder);
        digits = std::move(quotient);
    }
    // The length counts the sign byte and the full magnitude, whatever the value's size.
    out.byte(std::uint8_t(column.maxLength));
    out.byte(negative ? 1 : 0);
    for (const std::uint8_t byte : magnitude)
        out.byte(byte);
}

// Days since 1900-01-01 for a civil date (proleptic Gregorian).
std::int64_t daysSince1900(int year, int month, int day) {
    // This shifts the year so that it starts in March, putting a leap day at the year's end. It
    // counts whole 400-year eras of 146097 days and adds the day within the era. Trace: 1900-03-01
    // less 1900-01-01 gives 109572 − 109513 = 59, which is January's 31 days plus February's 28.
    const auto daysFromCivil = [](int y, int m, int d) {
        y -= m <= 2;
        const int era = (y >= 0 ? y : y - 399) / 400;
        const int yearOfEra = y - era * 400;
        const int dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
        return std::int64_t(era) * 146097 + dayOfEra;
    };
    return daysFromCivil(year, month, day) - daysFromCivil(1900, 1, 1);
}

void writeDateTime(ByteWriter& out, const SimValue& value) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
    // A date alone reads 3 fields, and the time fields then stay zero, giving midnight.
    const int read = std::sscanf(value.text.c_str(), "%d-%d-%d %d:%d:%d.%d", &year, &month, &day,
                                 &hour, &minute, &second, &millis);
    if (value.kind != SimValue::Kind::DateTime || read < 3 || month < 1 || month > 12 || day < 1 ||
        day > 31)
        refuseConversion("VARCHAR", "DATETIME");
    // Milliseconds since midnight, held in 64 bits because multiplying by 300 exceeds 32 bits.
    const std::int64_t ms =
        ((std::int64_t(hour) * 60 + minute) * 60 + second) * 1000 + std::clamp(millis, 0, 999);
    out.byte(8);
    // A date before 1900 gives a negative day count, sent as its two's-complement 32-bit pattern.
    out.u32(std::uint32_t(std::int32_t(daysSince1900(year, month, day))));
    // The time is sent in 300ths of a second, rounded to the nearest. For 12:00:00.010, 43200010
    // ms × 300 plus 500, divided by 1000, gives 12960003.
    out.u32(std::uint32_t((ms * 300 + 500) / 1000));
}

void writeCharacters(ByteWriter& out, const WireColumn& column, const SimValue& value) {
    // owned keeps formatted integer or real text alive while bytes views it.
    std::string owned;
    std::string_view bytes;
    if (value.kind == SimValue::Kind::Text || value.kind == SimValue::Kind::DateTime)
        bytes = value.text;
    else if (value.kind == SimValue::Kind::Binary)
        bytes =
            std::string_view(reinterpret_cast<const char*>(value.bytes.data()), value.bytes.size());
    else
        bytes = owned = textOf(value);
    const bool binary = column.type == WireType::VarBinary || column.type == WireType::LongBinary;
    // Binary is cut to maxLength bytes, and character text is cut with utf8Prefix; this is where a
    // later value longer than the width chosen from the first rows loses its tail.
    bytes = binary ? bytes.substr(0, column.maxLength) : utf8Prefix(bytes, column.maxLength);
    // Length 0 means NULL, so an empty string travels as one blank.
    if (bytes.empty())
        bytes = " ";
    // The length prefix width matches what writeTypeInfo declared: four bytes for Long types, one
    // byte otherwise.
    if (column.type == WireType::LongChar || column.type == WireType::LongBinary)
        out.u32(std::uint32_t(bytes.size()));
    else
        out.byte(std::uint8_t(bytes.size()));
    out.append(bytes);
}

void writeValue(ByteWriter& out, const WireColumn& column, const SimValue& value) {
    // A null is sent as a zero length in the column's prefix width, which the nullable status
    // allows.
    if (value.kind == SimValue::Kind::Null) {
        if (column.type == WireType::LongChar || column.type == WireType::LongBinary)
            out.u32(0);
        else
            out.byte(0);
        return;
    }
    switch (column.type) {
    case WireType::IntN: {
        const std::int64_t integer = integerOf(value);
        // A column made 4 bytes from the first rows cannot carry a later value past 32 bits, so
        // the statement stops with the server's error 247.
        if (column.maxLength == 4 && !fitsInt32(integer))
            throw sim::SimError(
                {247, 16, 1, 1,
                 "Arithmetic overflow during implicit conversion of BIGINT value '" +
                     std::to_string(integer) + "' to a INT field ."});
        out.byte(std::uint8_t(column.maxLength));
        if (column.maxLength == 4)
            out.u32(std::uint32_t(std::int32_t(integer)));
        else
            out.u64(std::uint64_t(integer));
        return;
    }
    case WireType::FloatN: {
        const double real = realOf(value);
        // memcpy copies the double's bit pattern into an integer without breaking aliasing rules.
        std::uint64_t bits = 0;
        std::memcpy(&bits, &real, sizeof bits);
        out.byte(8);
        out.u64(bits);
        return;
    }
    case WireType::DateTimeN:
        writeDateTime(out, value);
        return;
    case WireType::NumN:
        writeExact(out, column, value);
        return;
    // VarChar, LongChar, VarBinary and LongBinary all go through writeCharacters.
    default:
        writeCharacters(out, column, value);
        return;
    }
}

} // namespace

// The column count comes from names. A numeric entry with positive precision takes precedence over
// the kind, and a missing or Null kind is described as Text.
std::vector<WireColumn> chooseFormat(const std::vector<std::string>& names,
                                     const std::vector<SimValue::Kind>& kinds, const Rows& rows,
                                     bool complete, const std::vector<sim::SimExactType>& exact) {
    std::vector<WireColumn> columns;
    for (std::size_t c = 0; c < names.size(); ++c) {
        if (c < exact.size() && exact[c].precision > 0) {
            columns.push_back(exactColumn(names[c], exact[c]));
            continue;
        }
        SimValue::Kind kind = c < kinds.size() ? kinds[c] : SimValue::Kind::Null;
        if (kind == SimValue::Kind::Null)
            kind = SimValue::Kind::Text;
        columns.push_back(columnFor(names[c], kind, rows, c, complete));
    }
    return columns;
}

void writeRowFormat(ByteWriter& out, const std::vector<WireColumn>& columns) {
    // The body is built first because its length goes before it in the token.
    ByteWriter body;
    body.u16(std::uint16_t(columns.size()));
    for (const WireColumn& column : columns) {
        body.shortText(column.name);
        body.byte(kNullable);
        body.u32(0); // user type
        writeTypeInfo(body, column);
        body.byte(0); // locale
    }
    // The check comes before the u16 casts, which would otherwise wrap silently; a 70000-byte body
    // would claim 4464 bytes.
    if (body.size() > 0xFFFF || columns.size() > 0xFFFF)
        throw sim::SimError(
            {7336, 16, 1, 1, "The result has too many columns to describe to this client."});
    out.byte(kRowFormat);
    out.u16(std::uint16_t(body.size()));
    out.append(body.bytes());
}

// Missing trailing values are sent as default SimValues, and values beyond the column count are
// ignored.
void writeRow(ByteWriter& out, const std::vector<WireColumn>& columns,
              const std::vector<SimValue>& values) {
    out.byte(kRow);
    for (std::size_t c = 0; c < columns.size(); ++c)
        writeValue(out, columns[c], c < values.size() ? values[c] : SimValue{});
}

} // namespace tds
