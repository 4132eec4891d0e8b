/*
 * Turns a Value into the text a grid shows. valueText returns it as a QString, and appendValueCell
 * writes it straight into a PackedRow's next cell. appendValueCell writes bytes directly for NULL,
 * ASCII text, integers, binary, and floating numbers when the decimal separator is the full stop.
 * Dates, times, and floating numbers under any other separator fall through to valueText. Floating
 * numbers use std::to_chars's shortest round-trip form, so 0.1 reads "0.1" and not a long
 * expansion.
 */
#include "platform/db/ValueText.h"

#include "platform/toolkit/PackedRow.h"
#include "platform/toolkit/ProcessSettings.h"

#include <QDateTime>
#include <charconv>

namespace db {

namespace {

// to_chars with no format and no precision writes the shortest text that reads back as the same
// value of Number's own type.
template <typename Number> QString shortestText(Number number) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    QString text = QString::fromLatin1(buffer, end - buffer);
    // With ',' as the separator, 2.5 reads "2,5". Exponent forms such as "1e+20" hold no full stop
    // and come out unchanged.
    return text.replace(u'.', toolkit::processSettings().decimalSeparator);
}

// The shortest text as bytes, when the decimal separator is the full stop that
// to_chars writes; false when it is another.
template <typename Number> bool appendShortest(Number number, toolkit::PackedRow& row) {
    // The byte path cannot swap the separator, so it declines here and the caller falls back to
    // valueText, which does the swap.
    if (toolkit::processSettings().decimalSeparator != u'.')
        return false;
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    row.appendUtf8Cell({buffer, std::size_t(end - buffer)});
    return true;
}

} // namespace

QString valueText(const Value& value) {
    switch (value.kind) {
    case Value::Kind::Null:
        return {};
    case Value::Kind::Text:
        return value.text;
    case Value::Kind::AsciiText:
        return QString::fromLatin1(value.bytes);
    case Value::Kind::Integer:
        return QString::number(value.integer);
    case Value::Kind::Real:
        return shortestText(value.real);
    case Value::Kind::Single:
        // Narrowing back to float makes to_chars pick the float's shortest form: a single 0.1,
        // held as the double 0.10000000149011612, reads "0.1".
        return shortestText(static_cast<float>(value.real));
    case Value::Kind::Date:
        return toolkit::formatShortDate(value.date);
    case Value::Kind::Time:
        return toolkit::formatLongTime(value.time);
    case Value::Kind::DateTime:
        // UTC so that a wall-clock time inside a daylight-saving gap is shown as stored.
        return toolkit::formatDateTime(QDateTime(value.date, value.time, Qt::UTC));
    case Value::Kind::Binary:
        // Bytes 0A FF read "0x0AFF"; an empty value reads "0x".
        return QStringLiteral("0x") + QString::fromLatin1(value.bytes.toHex().toUpper());
    }
    // Every enumerator returns above, so only a value outside the enumeration gets here.
    return {};
}

void appendValueCell(const Value& value, toolkit::PackedRow& row) {
    switch (value.kind) {
    case Value::Kind::Null:
        // An empty cell, matching valueText's empty QString for NULL.
        row.appendUtf8Cell({});
        return;
    case Value::Kind::Text:
        row.appendCell(value.text);
        return;
    case Value::Kind::AsciiText:
        row.appendUtf8Cell({value.bytes.constData(), std::size_t(value.bytes.size())});
        return;
    case Value::Kind::Integer: {
        // The longest qint64 text, "-9223372036854775808", is 20 characters, so 24 bytes hold any
        // integer.
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value.integer).ptr;
        row.appendUtf8Cell({buffer, std::size_t(end - buffer)});
        return;
    }
    case Value::Kind::Real:
        if (appendShortest(value.real, row))
            return;
        // Falls through to valueText, which writes the number with the process's separator.
        break;
    case Value::Kind::Single:
        if (appendShortest(static_cast<float>(value.real), row))
            return;
        break;
    case Value::Kind::Binary: {
        const QByteArray hex = "0x" + value.bytes.toHex().toUpper();
        row.appendUtf8Cell({hex.constData(), std::size_t(hex.size())});
        return;
    }
    case Value::Kind::Date:
    case Value::Kind::Time:
    case Value::Kind::DateTime:
        // These need the toolkit's date and time formats, which come only as QString.
        break;
    }
    row.appendCell(valueText(value));
}

} // namespace db
