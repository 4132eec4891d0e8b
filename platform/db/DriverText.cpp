#include "platform/db/DriverText.h"

#include "platform/toolkit/TextFile.h"

#include <algorithm>

namespace db {

QString decodeDriverText(QByteArrayView bytes) {
    return toolkit::decodeUtf8OrWindows1252(bytes);
}

Value driverTextValue(QByteArrayView bytes) {
    Value value;
    setDriverText(value, bytes);
    return value;
}

void setDriverText(Value& value, QByteArrayView bytes) {
    if (toolkit::isAscii(bytes)) {
        value.kind = Value::Kind::AsciiText;
        value.text.clear();
        // Kept room is written over; a buffer shared with a copy is left to it.
        value.bytes.resize(bytes.size());
        std::copy(bytes.begin(), bytes.end(), value.bytes.begin());
    } else {
        value.kind = Value::Kind::Text;
        value.bytes.clear();
        value.text = decodeDriverText(bytes);
    }
}

} // namespace db
