/*
 * Encodes UTF-16 cell text as UTF-8 bytes and decodes those bytes back to the same UTF-16. A
 * surrogate without its partner is written as its own three-byte sequence, and a flag records that
 * one was seen. decodeCellUtf8 uses Qt's fromUtf8 when the flag is clear; otherwise its own loop
 * restores each such unit. That loop reads each sequence by its lead byte alone.
 * copyWithLoneSurrogatesReplaced rewrites such bytes to match QString::toUtf8.
 */
#include "platform/toolkit/CellUtf8.h"

namespace toolkit {

namespace {

// The lead byte of a three-byte sequence for U+D800..U+DFFF, and the least
// second byte that makes it a surrogate rather than U+D000..U+D7FF.
constexpr unsigned char kSurrogateLead = 0xED;
// With the lead ED, second bytes 80..9F encode U+D000..U+D7FF; A0..BF encode U+D800..U+DFFF.
constexpr unsigned char kSurrogateSecondMin = 0xA0;

// Takes a unit from 0x800 to 0xFFFF: U+20AC becomes E2 82 AC.
char* putThreeBytes(char32_t unit, char* to) {
    *to++ = char(0xE0 | (unit >> 12));
    *to++ = char(0x80 | ((unit >> 6) & 0x3F));
    *to++ = char(0x80 | (unit & 0x3F));
    return to;
}

bool isSurrogateSequence(const unsigned char* at, const unsigned char* end) {
    // The length check keeps a truncated tail from being read past end.
    return end - at >= 3 && at[0] == kSurrogateLead && at[1] >= kSurrogateSecondMin;
}

} // namespace

char* encodeCellUtf8(QStringView text, char* to, bool& loneSurrogate) {
    const char16_t* at = text.utf16();
    const char16_t* const end = at + text.size();
    while (at < end) {
        const char16_t unit = *at++;
        if (unit < 0x80) {
            *to++ = char(unit);
        } else if (unit < 0x800) {
            *to++ = char(0xC0 | (unit >> 6));
            *to++ = char(0x80 | (unit & 0x3F));
        } else if (QChar::isHighSurrogate(unit) && at < end && QChar::isLowSurrogate(*at)) {
            // A high unit followed by a low one becomes one four-byte code point: D83D DE00 is
            // U+1F600, written F0 9F 98 80.
            const char32_t point = QChar::surrogateToUcs4(unit, *at++);
            *to++ = char(0xF0 | (point >> 18));
            *to++ = char(0x80 | ((point >> 12) & 0x3F));
            *to++ = char(0x80 | ((point >> 6) & 0x3F));
            *to++ = char(0x80 | (point & 0x3F));
        } else {
            // The flag is only ever set, never cleared, so the caller starts it false and one flag
            // can cover many texts. The unit itself gets the same three bytes as any other unit at
            // or above 0x800.
            loneSurrogate = loneSurrogate || QChar::isSurrogate(unit);
            to = putThreeBytes(unit, to);
        }
    }
    return to;
}

QString decodeCellUtf8(std::string_view bytes, bool mayHoldLoneSurrogate) {
    // Without a lone surrogate the bytes are plain UTF-8, which Qt reads fastest.
    if (!mayHoldLoneSurrogate)
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    // Each byte yields at most one code unit, since four bytes yield two, so bytes.size() units is
    // enough; the unused tail is cut at the end.
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(text.data());
    char16_t* const begin = to;
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = at + bytes.size();
    while (at < end) {
        const unsigned char lead = *at;
        if (lead < 0x80) {
            *to++ = lead;
            at += 1;
        } else if (lead < 0xE0) {
            *to++ = char16_t(((lead & 0x1F) << 6) | (at[1] & 0x3F));
            at += 2;
        } else if (lead < 0xF0) {
            *to++ = char16_t(((lead & 0x0F) << 12) | ((at[1] & 0x3F) << 6) | (at[2] & 0x3F));
            at += 3;
        } else {
            // A four-byte sequence was a surrogate pair, so it is split back into its two units.
            const char32_t point = ((lead & 0x07) << 18) | ((at[1] & 0x3F) << 12) |
                                   ((at[2] & 0x3F) << 6) | (at[3] & 0x3F);
            *to++ = QChar::highSurrogate(point);
            *to++ = QChar::lowSurrogate(point);
            at += 4;
        }
    }
    text.truncate(to - begin);
    return text;
}

char* copyWithLoneSurrogatesReplaced(std::string_view bytes, char* to) {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = at + bytes.size();
    while (at < end) {
        // Each three-byte surrogate becomes one '?', which is why the copy is never longer than
        // the input.
        if (isSurrogateSequence(at, end)) {
            *to++ = '?';
            at += 3;
        } else {
            *to++ = char(*at++);
        }
    }
    return to;
}

} // namespace toolkit
