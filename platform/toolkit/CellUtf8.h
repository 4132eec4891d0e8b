#pragma once

#include <QString>
#include <QStringView>
#include <string_view>

// Cell text as UTF-8 bytes, so that a grid of mostly ASCII values takes a byte a
// character. Every UTF-16 text comes back exactly: a surrogate without its
// partner, which UTF-8 has no place for, keeps the three bytes its code unit
// would take (the generalised UTF-8 known as WTF-8), and the encoder says so,
// so that readers of such bytes take the path that restores it.
namespace toolkit {

// The most bytes one UTF-16 code unit becomes.
inline constexpr qsizetype kMaxUtf8BytesPerUnit = 3;

// Writes text's bytes at `to`, which has room for kMaxUtf8BytesPerUnit bytes a
// code unit, and returns their end. loneSurrogate is set when the text held one.
char* encodeCellUtf8(QStringView text, char* to, bool& loneSurrogate);

// The text of bytes that encodeCellUtf8 wrote; mayHoldLoneSurrogate says whether
// any lone surrogate was among them.
QString decodeCellUtf8(std::string_view bytes, bool mayHoldLoneSurrogate);

// Copies such bytes as QString::toUtf8 would have written the text: a lone
// surrogate becomes '?'. Returns the end of the copy, never longer than bytes.
char* copyWithLoneSurrogatesReplaced(std::string_view bytes, char* to);

} // namespace toolkit
