/*
 * Checks how db values become text: the rule for each kind, the process-wide date, time and
 * decimal settings, the decoding of raw driver bytes, the naming of unnamed or repeated columns,
 * and the packing of values into grid rows. The local helpers build a Value with only its kind and
 * one payload field set.
 */
#include "platform/db/ValueText.h"
#include "platform/db/DriverText.h"
#include "platform/db/FieldNames.h"

#include "platform/toolkit/CellUtf8.h"
#include "platform/toolkit/PackedRow.h"
#include "platform/toolkit/ProcessSettings.h"

#include <gtest/gtest.h>

#include <limits>

using namespace db;

namespace {

// Every other field keeps its default, so each case sets just what its kind reads.
Value makeValue(Value::Kind kind) {
    Value value;
    value.kind = kind;
    return value;
}

Value real(double number, Value::Kind kind = Value::Kind::Real) {
    Value value = makeValue(kind);
    value.real = number;
    return value;
}

Value stamp(QDate date, QTime time, Value::Kind kind = Value::Kind::DateTime) {
    Value value = makeValue(kind);
    value.date = date;
    value.time = time;
    return value;
}

} // namespace

TEST(ValueText, FollowsTheRuleForEachKind) {
    Value integer = makeValue(Value::Kind::Integer);
    // The smallest qint64 has no positive counterpart, so its sign must survive the conversion to
    // text.
    integer.integer = std::numeric_limits<qint64>::min();
    Value binary = makeValue(Value::Kind::Binary);
    binary.bytes = QByteArray::fromHex("00ff10ab");
    const QDate day(2024, 3, 5);
    // The cases show the rules in action. Reals print the shortest text that reads back the same
    // value: 0.1, sixteen digits for 1/3, and exponent form for 1e20. A Single 0.1f prints 0.1,
    // not the digits of its widened double. Binary is upper-case hex after 0x. A datetime at exact
    // midnight drops its time, while 3 ms past midnight keeps a time shown without the
    // milliseconds.
    const struct {
        Value value;
        QString text;
    } cases[] = {
        {makeValue(Value::Kind::Null), ""},
        {integer, "-9223372036854775808"},
        {real(0.1), "0.1"},
        {real(1.0 / 3), "0.3333333333333333"},
        {real(100), "100"},
        {real(1e20), "1e+20"},
        {real(0.1f, Value::Kind::Single), "0.1"},
        {binary, "0x00FF10AB"},
        {makeValue(Value::Kind::Binary), "0x"},
        {stamp(day, QTime(13, 14, 15)), "05/03/2024 13:14:15"},
        {stamp(day, QTime(0, 0)), "05/03/2024"},
        {stamp(day, QTime(0, 0, 0, 3)), "05/03/2024 00:00:00"},
        {stamp(day, {}, Value::Kind::Date), "05/03/2024"},
        {stamp({}, QTime(7, 8, 9), Value::Kind::Time), "07:08:09"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueText(c.value), c.text) << c.text.toStdString();
}

TEST(ValueText, DateTimesAndDecimalsFollowTheProcessSettings) {
    // The settings are process-wide, so they are saved and put back. EXPECT failures do not return
    // early, so the restore always runs.
    toolkit::ProcessSettings saved = toolkit::processSettings();
    toolkit::processSettings().shortDateFormat = "yyyy-MM-dd";
    toolkit::processSettings().longTimeFormat = "hh.mm";
    toolkit::processSettings().decimalSeparator = u',';
    // The text is the short date format, a space, and then the long time format.
    EXPECT_EQ(valueText(stamp(QDate(2024, 3, 5), QTime(13, 14))), "2024-03-05 13.14");
    EXPECT_EQ(valueText(real(2.5)), "2,5");
    toolkit::processSettings() = saved;
}

TEST(DriverText, Utf8IsKeptAndOtherBytesReadAsWindows1252) {
    // Valid UTF-8 is kept as UTF-8. Other bytes are read as Windows-1252: 0x80 becomes €, 0x93 and
    // 0x94 become curly quotes, and 0x81, which has no 1252 character, becomes U+0081. A lone 0xC3
    // is not valid UTF-8, so it becomes Ã. The embedded NUL needs the explicit-length constructor.
    // The 40-byte ASCII runs put the deciding byte far from the start.
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"plain", "plain"},
        {"H\xc3\xa9llo", QString::fromUtf8("Héllo")},
        {"H\xe9llo", QString::fromUtf8("Héllo")},
        {"\x80 \x93q\x94 \x81", QString::fromUtf8("€ “q” \u0081")},
        {"\xc3", QString::fromUtf8("Ã")},
        {QByteArray("a\0b", 3), QString::fromUtf8("a\0b", 3)},
        {QByteArray(40, 'x') + "\xe9", QString(40, u'x') + QString::fromUtf8("é")},
        {QByteArray(40, 'x') + "\xc3\xa9", QString(40, u'x') + QString::fromUtf8("é")},
    };
    for (const auto& c : cases) {
        // The direct decoder and the route through a Value must give the same text.
        EXPECT_EQ(decodeDriverText(c.bytes), c.text) << c.bytes.toHex().toStdString();
        EXPECT_EQ(valueText(driverTextValue(c.bytes)), c.text) << c.bytes.toHex().toStdString();
    }
}

TEST(FieldNames, UnnamedAndRepeatedColumnsGetTheFirstFreeName) {
    // Empty names become COLUMN followed by their 1-based position. A repeated name takes the
    // first free _n suffix, compared without regard to case: after a_1 and a, "A" gets A_2 because
    // a_1 is taken. A name already taken, even one given explicitly, is suffixed too. The % in
    // "x%1" is kept literally.
    const struct {
        QStringList in, out;
    } cases[] = {
        {{"a", "b"}, {"a", "b"}},
        {{"", "", "x"}, {"COLUMN1", "COLUMN2", "x"}},
        {{"a", "a", "a"}, {"a", "a_1", "a_2"}},
        {{"a_1", "a", "A"}, {"a_1", "a", "A_2"}},
        {{"COLUMN1", ""}, {"COLUMN1", "COLUMN2"}},
        {{"", "COLUMN1"}, {"COLUMN1", "COLUMN1_1"}},
        {{"x%1", "x%1"}, {"x%1", "x%1_1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uniqueFieldNames(c.in), c.out) << c.in.join(',').toStdString();
}

TEST(ValueText, AValuePlacedIntoAGridRowReadsAsItsText) {
    Value integer = makeValue(Value::Kind::Integer);
    integer.integer = std::numeric_limits<qint64>::min();
    Value binary = makeValue(Value::Kind::Binary);
    binary.bytes = QByteArray::fromHex("00ff10ab");
    Value text = makeValue(Value::Kind::Text);
    text.text = QString::fromUtf16(u"caf\u00e9 \U0001F600");
    Value lone = makeValue(Value::Kind::Text);
    // 0xDC01 is a low surrogate with no high one before it. The row must flag this through
    // mayHoldLoneSurrogate so that decoding gives it back.
    lone.text = QString(QChar(0xDC01)) + QStringLiteral("x");
    Value ascii = makeValue(Value::Kind::AsciiText);
    // AsciiText carries raw bytes, here the separator's neighbour ^, CR LF, a control byte and a
    // trailing space. The explicit length 8 keeps the final space.
    ascii.bytes = QByteArray("a^b\r\n\x01 ", 8);
    const Value values[] = {makeValue(Value::Kind::Null),
                            integer,
                            real(1.0 / 3),
                            real(-1e20),
                            real(0.1f, Value::Kind::Single),
                            binary,
                            makeValue(Value::Kind::Binary),
                            text,
                            lone,
                            ascii,
                            makeValue(Value::Kind::AsciiText),
                            stamp(QDate(2024, 3, 5), QTime(13, 14, 15)),
                            stamp({}, QTime(7, 8, 9), Value::Kind::Time)};
    const toolkit::ProcessSettings saved = toolkit::processSettings();
    // Each value is packed under both decimal separators, so a cell must match valueText whichever
    // setting is in force.
    for (const QChar separator : {u'.', u','}) {
        toolkit::processSettings().decimalSeparator = separator;
        // A fresh row for each separator, so cell c always holds values[c].
        toolkit::PackedRow row;
        for (const Value& value : values)
            appendValueCell(value, row);
        for (int c = 0; c < int(std::size(values)); ++c)
            EXPECT_EQ(toolkit::decodeCellUtf8(row.cell(c), row.mayHoldLoneSurrogate()),
                      valueText(values[c]))
                << c;
    }
    toolkit::processSettings() = saved;
}
