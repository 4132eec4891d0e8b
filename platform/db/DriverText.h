#pragma once

// Bytes a driver or server hands over as text (cells, column names, messages).
// Valid UTF-8 is read as UTF-8; anything else is read as Windows-1252, so a
// server sending an 8-bit code page still gives readable text and never fails.

#include "platform/db/Value.h"

#include <QByteArrayView>
#include <QString>

namespace db {

QString decodeDriverText(QByteArrayView bytes);
// The same bytes as a cell: plain ASCII kept as it is (Value::Kind::AsciiText),
// anything else decoded.
Value driverTextValue(QByteArrayView bytes);
// The same into an existing value, reusing the room its bytes had.
void setDriverText(Value& value, QByteArrayView bytes);

} // namespace db
