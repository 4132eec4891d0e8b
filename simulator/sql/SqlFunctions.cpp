/*
 * Server functions that translated statements call inside SQLite: date arithmetic, CONVERT, string
 * and numeric "+", division, unary minus, XOR and LIKE. Each one follows the server's rules on
 * NULL, overflow and conversion instead of SQLite's. A failure is reported through fail, which
 * encodes the server error number, severity and text in the SQLite error message.
 * serverErrorFromSqlite parses that message back into a SimError after the statement fails.
 * registerSqlFunctions installs every function on a connection; sim_getdate reads the Clock handed
 * in, which the connection owns through its user data.
 */
#include "simulator/sql/SqlFunctions.h"

#include "simulator/base/DateTimeText.h"
#include "simulator/base/ServerErrors.h"
#include "simulator/base/ServerTypes.h"
#include "simulator/sql/LikePattern.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace sim {

namespace {

// Marks messages written by fail. Any SQLite error that lacks this prefix is not treated as a
// server error.
constexpr std::string_view kErrorPrefix = "sim-error:";

// Writes "sim-error:NUMBER:SEVERITY:text"; for example, error 517 at severity 16 becomes
// "sim-error:517:16:Adding a value...". After calling this, a function must set no other result.
void fail(sqlite3_context* context, const SimError& error) {
    const SimMessage& message = error.message();
    const std::string text = std::string(kErrorPrefix) + std::to_string(message.number) + ":" +
                             std::to_string(message.severity) + ":" + message.text;
    sqlite3_result_error(context, text.c_str(), static_cast<int>(text.size()));
}

// Covers both TEXT and BLOB values. A NULL value gives a null pointer and so an empty view, which
// is how concat treats a NULL operand as "".
std::string_view textOf(sqlite3_value* value) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return bytes ? std::string_view(bytes, static_cast<std::size_t>(sqlite3_value_bytes(value)))
                 : std::string_view();
}

bool isNull(sqlite3_value* value) {
    return sqlite3_value_type(value) == SQLITE_NULL;
}
bool isText(sqlite3_value* value) {
    return sqlite3_value_type(value) == SQLITE_TEXT || sqlite3_value_type(value) == SQLITE_BLOB;
}

void resultText(sqlite3_context* context, const std::string& text) {
    sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// A real result past the largest double is the server's overflow, never "inf".
void resultReal(sqlite3_context* context, double value) {
    if (!std::isfinite(value))
        return fail(context, errors::arithmeticOverflow());
    sqlite3_result_double(context, value);
}

// "%.15g" gives at most 15 significant digits and no trailing zeros: 0.5 prints as "0.5" and 1e20
// as "1e+20".
std::string realText(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

// The value as the server would print it in a character column.
std::string displayText(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return std::to_string(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return realText(sqlite3_value_double(value));
    default:
        return std::string(textOf(value));
    }
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Leading and trailing spaces and tabs are ignored, and one leading '+' is removed because
// from_chars does not accept it. The whole remaining text must be consumed, so " +2.5 " gives 2.5,
// "2.5x" gives nullopt, and "inf" is rejected by the finiteness test.
std::optional<double> parseReal(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A number read from any SQLite value, or the server's conversion error.
std::optional<double> numberOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return static_cast<double>(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    default:
        return parseReal(textOf(value));
    }
}

// At most `length` characters of a UTF-8 text, cut at a character boundary.
std::string firstCharacters(std::string_view text, int length) {
    // Counts lead bytes and steps over the continuation bytes (10xxxxxx) that follow each one. For
    // example, "héllo" with length 2 keeps "hé", which is 3 bytes.
    std::size_t i = 0;
    for (int count = 0; i < text.size() && count < length; ++count) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return std::string(text.substr(0, i));
}

// On failure this sets the conversion error on the context and returns nullopt, so the caller must
// return without setting a result.
std::optional<DateTime> dateOf(sqlite3_context* context, sqlite3_value* value) {
    std::optional<DateTime> date;
    if (sqlite3_value_type(value) ==
        SQLITE_INTEGER) // days after 1900-01-01, as the server reads them
        date = addToDate(DateTime{}, DatePart::Day, sqlite3_value_int64(value));
    else
        date = parseDateTime(textOf(value));
    if (!date)
        fail(context, errors::conversionFailed(displayText(value), "DATETIME"));
    return date;
}

// Like dateOf, this sets the error itself when the part name is unknown; callers only test the
// optional.
std::optional<DatePart> partOf(sqlite3_context* context, sqlite3_value* value) {
    const auto part = datePartNamed(textOf(value));
    if (!part)
        fail(context, errors::unknownDatePart(textOf(value)));
    return part;
}

void getdate(sqlite3_context* context, int, sqlite3_value**) {
    // The Clock pointer is the user data given to sim_getdate at registration, and it lives until
    // the connection destroys it.
    const Clock& now = *static_cast<const Clock*>(sqlite3_user_data(context));
    resultText(context, formatDateTime(localDateTime(now())));
}

void dateadd(sqlite3_context* context, int, sqlite3_value** args) {
    if (isNull(args[1]) || isNull(args[2]))
        return sqlite3_result_null(context);
    const auto part = partOf(context, args[0]);
    // When the part is unknown, the date is not read, so only the first error is reported.
    const auto date = part ? dateOf(context, args[2]) : std::nullopt;
    if (!date)
        return;
    const auto amount = numberOf(args[1]);
    // A non-number amount or one of magnitude 9e18 or more becomes error 517, which keeps the
    // int64 cast defined. The cast drops the fraction, so 1.9 adds 1.
    const bool integral = amount && std::fabs(*amount) < 9.0e18;
    const auto sum =
        integral ? addToDate(*date, *part, static_cast<std::int64_t>(*amount)) : std::nullopt;
    if (!sum)
        return fail(context,
                    errors::make(517, 16, "Adding a value to a 'datetime' field caused overflow."));
    resultText(context, formatDateTime(*sum));
}

void datediff(sqlite3_context* context, int, sqlite3_value** args) {
    if (isNull(args[1]) || isNull(args[2]))
        return sqlite3_result_null(context);
    const auto part = partOf(context, args[0]);
    const auto from = part ? dateOf(context, args[1]) : std::nullopt;
    const auto to = from ? dateOf(context, args[2]) : std::nullopt;
    // When to is empty, the helper that failed has already set the error, so nothing more is
    // written here.
    if (to)
        sqlite3_result_int64(context, dateDifference(*part, *from, *to));
}

void datepart(sqlite3_context* context, int, sqlite3_value** args) {
    if (isNull(args[1]))
        return sqlite3_result_null(context);
    const auto part = partOf(context, args[0]);
    const auto date = part ? dateOf(context, args[1]) : std::nullopt;
    if (date)
        sqlite3_result_int(context, datePartOf(*part, *date));
}

void convertToCharacters(sqlite3_context* context, TypeClass target, int length, int style,
                         bool fromDate, sqlite3_value* value) {
    // When the source is a date-time that parses, it is reformatted in the requested style;
    // otherwise the plain display text is kept.
    std::string text = displayText(value);
    if (fromDate) {
        if (const auto date = parseDateTime(text))
            text = formatDateTimeStyle(*date, style);
    }
    // A negative length means no length was written and takes the default; longer lengths are
    // capped at the maximum.
    const int limit = length < 0 ? kDefaultCharLength : std::min(length, kMaxCharLength);
    text = firstCharacters(text, limit);
    // A fixed-length target is padded with spaces up to limit characters, counted by lead bytes:
    // char(5) of "ab" gives "ab   ".
    if (target == TypeClass::FixedChar) {
        std::size_t characters = 0;
        for (char c : text)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        text.append(static_cast<std::size_t>(limit) - std::min<std::size_t>(characters, limit),
                    ' ');
    }
    resultText(context, text);
}

void convertToNumber(sqlite3_context* context, TypeClass target, int length, int scale,
                     sqlite3_value* value, std::string_view typeName) {
    const auto overflow = [&] {
        fail(context,
             errors::make(247, 16,
                          "Arithmetic overflow during explicit conversion of a value to a " +
                              std::string(typeName) + " field."));
    };
    // numeric(p,s) holds fewer than p - s digits before its point.
    const auto fitsExact = [&](double rounded) {
        return target != TypeClass::Exact ||
               std::fabs(rounded) < std::pow(10.0, (length < 0 ? kDefaultExactPrecision : length) -
                                                       std::max(scale, 0));
    };
    const int type = sqlite3_value_type(value);
    // An integer value goes through unchanged except to float or bit, checked only against the
    // exact-numeric precision.
    if (type == SQLITE_INTEGER && target != TypeClass::Float && target != TypeClass::Bit) {
        if (!fitsExact(double(sqlite3_value_int64(value))))
            return overflow();
        return sqlite3_result_int64(context, sqlite3_value_int64(value));
    }
    const auto number = numberOf(value);
    if (!number)
        return fail(context, errors::conversionFailed(displayText(value), typeName));
    const auto integral = [&](double x) {
        // 9.2e18 lies just below the largest int64, so the cast on the next line stays defined.
        if (std::fabs(x) >= 9.2e18 || !fitsExact(x))
            return overflow();
        sqlite3_result_int64(context, static_cast<std::int64_t>(x));
    };
    switch (target) {
    case TypeClass::Integer:
        // An integer target truncates: 2.9 gives 2 and -2.9 gives -2.
        return integral(std::trunc(*number));
    case TypeClass::Bit:
        // Any non-zero number gives 1, but text that is not a number has already failed above.
        return sqlite3_result_int(context, *number != 0 ? 1 : 0);
    case TypeClass::Exact: {
        // Past 64 bits a whole numeric is held as the nearest double.
        if (scale <= 0 && std::fabs(*number) >= 9.2e18 && fitsExact(std::round(*number)))
            return sqlite3_result_double(context, std::round(*number));
        if (scale <= 0)
            return integral(std::round(*number));
        // Rounds to scale decimals: with scale 2, 2.346 gives 2.35.
        const double rounded = std::round(*number * std::pow(10.0, scale)) / std::pow(10.0, scale);
        if (!fitsExact(rounded))
            return overflow();
        return sqlite3_result_double(context, rounded);
    }
    case TypeClass::Money:
        // Money keeps four decimals: 1.23456 gives 1.2346.
        return sqlite3_result_double(context, std::round(*number * 10000.0) / 10000.0);
    default:
        return sqlite3_result_double(context, *number);
    }
}

void convertToDate(sqlite3_context* context, TypeClass target, sqlite3_value* value) {
    auto date = dateOf(context, value);
    if (!date)
        return;
    if (target == TypeClass::SmallDateTime) {
        // Rounds to the nearest minute: 12:00:45 gains 15 seconds to become 12:01:00, while
        // 12:00:29 loses 29 to become 12:00:00. If the addition overflows, the unrounded date is
        // kept.
        date = addToDate(*date, DatePart::Second,
                         date->second >= 30 ? 60 - date->second : -date->second)
                   .value_or(*date);
        date->millisecond = 0;
    }
    std::string text = formatDateTime(*date);
    // Uses the fixed layout "YYYY-MM-DD HH:MM:SS.mmm": the first 10 characters are the date, and
    // the 8 from offset 11 are the time without milliseconds.
    if (target == TypeClass::Date)
        text = text.substr(0, 10);
    else if (target == TypeClass::Time)
        text = text.substr(11, 8);
    resultText(context, text);
}

// sim_convert(type name, length, scale, style, source is a date-time, value).
void convert(sqlite3_context* context, int, sqlite3_value** args) {
    sqlite3_value* value = args[5];
    if (isNull(value))
        return sqlite3_result_null(context);
    const std::string typeName(textOf(args[0]));
    const auto target = typeClassNamed(typeName);
    const int length = sqlite3_value_int(args[1]);
    // A NULL style means style 0.
    const int style = isNull(args[3]) ? 0 : sqlite3_value_int(args[3]);
    // Type names that typeClassNamed does not know, and binary targets, are refused as
    // unsupported.
    if (!target || *target == TypeClass::Binary)
        return fail(context, errors::unsupported("conversion to " + typeName));
    switch (*target) {
    case TypeClass::FixedChar:
    case TypeClass::VarChar:
        return convertToCharacters(context, *target, length, style, sqlite3_value_int(args[4]) != 0,
                                   value);
    case TypeClass::DateTime:
    case TypeClass::SmallDateTime:
    case TypeClass::Date:
    case TypeClass::Time:
        return convertToDate(context, *target, value);
    default:
        return convertToNumber(context, *target, length, sqlite3_value_int(args[2]), value,
                               typeName);
    }
}

// String "+": a NULL operand counts as an empty string, as on the server.
void concat(sqlite3_context* context, int, sqlite3_value** args) {
    // Only two NULLs give NULL: 'a' + NULL gives 'a'.
    if (isNull(args[0]) && isNull(args[1]))
        return sqlite3_result_null(context);
    resultText(context, displayText(args[0]) + displayText(args[1]));
}

// "+" whose operand types were not known when the statement was translated.
void plus(sqlite3_context* context, int count, sqlite3_value** args) {
    const bool leftText = isText(args[0]), rightText = isText(args[1]);
    // Text or NULL on both sides, with at least one side text, is concatenation: NULL + 'b' gives
    // 'b'.
    if ((leftText || isNull(args[0])) && (rightText || isNull(args[1])) && (leftText || rightText))
        return concat(context, count, args);
    if (isNull(args[0]) || isNull(args[1]))
        return sqlite3_result_null(context);
    // Text mixed with a number is refused like the server's varchar-to-int conversion.
    if (leftText || rightText)
        return fail(context, errors::implicitConversion("VARCHAR", "INT"));
    std::int64_t sum = 0;
    // Two integers are added exactly unless the sum leaves int64. In that case, as with any real
    // operand, the sum is computed as a double and checked for overflow.
    if (sqlite3_value_type(args[0]) == SQLITE_INTEGER &&
        sqlite3_value_type(args[1]) == SQLITE_INTEGER &&
        !__builtin_add_overflow(sqlite3_value_int64(args[0]), sqlite3_value_int64(args[1]), &sum))
        return sqlite3_result_int64(context, sum);
    resultReal(context, sqlite3_value_double(args[0]) + sqlite3_value_double(args[1]));
}

// Wrapped around "+", "-" and "*" on values that may be real: SQLite would hand on "inf".
void checked(sqlite3_context* context, int, sqlite3_value** args) {
    if (sqlite3_value_type(args[0]) == SQLITE_FLOAT)
        return resultReal(context, sqlite3_value_double(args[0]));
    // Non-real values pass through untouched.
    sqlite3_result_value(context, args[0]);
}

// Unary minus: SQLite turns the negated smallest integer into a real; the server overflows.
void negate(sqlite3_context* context, int, sqlite3_value** args) {
    if (isNull(args[0]))
        return sqlite3_result_null(context);
    // sqlite3_value_numeric_type applies numeric affinity, so text such as '5' is negated as 5,
    // and text that is not numeric is refused.
    switch (sqlite3_value_numeric_type(args[0])) {
    case SQLITE_INTEGER: {
        const std::int64_t value = sqlite3_value_int64(args[0]);
        if (value == std::numeric_limits<std::int64_t>::min())
            return fail(context, errors::arithmeticOverflow());
        return sqlite3_result_int64(context, -value);
    }
    case SQLITE_FLOAT:
        return resultReal(context, -sqlite3_value_double(args[0]));
    default:
        return fail(context, errors::implicitConversion("VARCHAR", "INT"));
    }
}

// "/" (user data null) and "%" (user data non-null): the server refuses a zero divisor.
void divide(sqlite3_context* context, int, sqlite3_value** args) {
    const bool modulo = sqlite3_user_data(context) != nullptr;
    if (isNull(args[0]) || isNull(args[1]))
        return sqlite3_result_null(context);
    const int leftType = sqlite3_value_numeric_type(args[0]);
    const int rightType = sqlite3_value_numeric_type(args[1]);
    const auto numeric = [](int type) { return type == SQLITE_INTEGER || type == SQLITE_FLOAT; };
    if (!numeric(leftType) || !numeric(rightType))
        return fail(context, errors::implicitConversion("VARCHAR", "INT"));
    // Integer division truncates toward zero, as in C++: 7 / 2 gives 3 and -7 % 2 gives -1.
    if (leftType == SQLITE_INTEGER && rightType == SQLITE_INTEGER) {
        const std::int64_t a = sqlite3_value_int64(args[0]), b = sqlite3_value_int64(args[1]);
        if (b == 0)
            return fail(context, errors::divideByZero());
        if (b == -1 && a == std::numeric_limits<std::int64_t>::min()) // the one overflow
            return modulo ? sqlite3_result_int64(context, 0)
                          : sqlite3_result_double(context, -static_cast<double>(a));
        return sqlite3_result_int64(context, modulo ? a % b : a / b);
    }
    const double a = sqlite3_value_double(args[0]), b = sqlite3_value_double(args[1]);
    if (b == 0)
        return fail(context, errors::divideByZero());
    // For mixed or real operands, fmod keeps the dividend's sign.
    resultReal(context, modulo ? std::fmod(a, b) : a / b);
}

void bitxor(sqlite3_context* context, int, sqlite3_value** args) {
    if (isNull(args[0]) || isNull(args[1]))
        return sqlite3_result_null(context);
    // Both operands are read as int64, whatever their stored type.
    sqlite3_result_int64(context, sqlite3_value_int64(args[0]) ^ sqlite3_value_int64(args[1]));
}

void like(sqlite3_context* context, int count, sqlite3_value** args) {
    for (int i = 0; i < count; ++i)
        if (isNull(args[i]))
            return sqlite3_result_null(context);
    // The escape is the first character of the third argument, and only sim_like's three-argument
    // form has one.
    const std::optional<char32_t> escape =
        count == 3 ? firstCharacter(textOf(args[2])) : std::nullopt;
    // The left side is compared as display text, so 12 LIKE '1%' gives 1.
    const std::string text = displayText(args[0]);
    sqlite3_result_int(context, likeMatches(text, textOf(args[1]), escape) ? 1 : 0);
}

// SQLite calls this when the connection closes or when sim_getdate is registered again on it,
// freeing the Clock allocated in registerSqlFunctions.
void destroyClock(void* clock) {
    delete static_cast<Clock*>(clock);
}

void add(sqlite3* db, const char* name, int arguments, bool deterministic,
         void (*function)(sqlite3_context*, int, sqlite3_value**), void* userData = nullptr,
         void (*destroy)(void*) = nullptr) {
    // The deterministic flag lets SQLite treat repeated calls with the same arguments as the same
    // value; sim_getdate is registered without it.
    const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | (deterministic ? SQLITE_DETERMINISTIC : 0);
    const int rc = sqlite3_create_function_v2(db, name, arguments, flags, userData, function,
                                              nullptr, nullptr, destroy);
    if (rc != SQLITE_OK)
        throw errors::make(
            0, 16, std::string("Cannot register the function ") + name + ": " + sqlite3_errstr(rc));
}

} // namespace

void registerSqlFunctions(sqlite3* db, Clock now) {
    // Only its address matters: a non-null user data makes divide compute the remainder. Being
    // static, it outlives every connection.
    static int moduloMarker = 0;
    add(db, "sim_getdate", 0, false, getdate, new Clock(std::move(now)), destroyClock);
    add(db, "sim_dateadd", 3, true, dateadd);
    add(db, "sim_datediff", 3, true, datediff);
    add(db, "sim_datepart", 2, true, datepart);
    add(db, "sim_convert", 6, true, convert);
    add(db, "sim_concat", 2, true, concat);
    add(db, "sim_plus", 2, true, plus);
    add(db, "sim_divide", 2, true, divide);
    add(db, "sim_modulo", 2, true, divide, &moduloMarker);
    add(db, "sim_bitxor", 2, true, bitxor);
    add(db, "sim_checked", 1, true, checked);
    add(db, "sim_negate", 1, true, negate);
    // Registered twice, once for two arguments and once for three, so LIKE works both without and
    // with ESCAPE.
    add(db, "sim_like", 2, true, like);
    add(db, "sim_like", 3, true, like);
}

std::optional<SimError> serverErrorFromSqlite(std::string_view message) {
    if (message.substr(0, kErrorPrefix.size()) != kErrorPrefix)
        return std::nullopt;
    message.remove_prefix(kErrorPrefix.size());
    int number = 0, severity = 0;
    const char* end = message.data() + message.size();
    auto parsed = std::from_chars(message.data(), end, number);
    // Each number must be followed by ':'. Everything after the second ':' is the text, so colons
    // inside the message survive: "sim-error:517:16:a:b" gives text "a:b".
    if (parsed.ec != std::errc() || parsed.ptr == end || *parsed.ptr != ':')
        return std::nullopt;
    parsed = std::from_chars(parsed.ptr + 1, end, severity);
    if (parsed.ec != std::errc() || parsed.ptr == end || *parsed.ptr != ':')
        return std::nullopt;
    return errors::make(number, severity, std::string(parsed.ptr + 1, end));
}

} // namespace sim
