#include "platform/db/DriverText.h"

#include "platform/toolkit/TextFile.h"

namespace db {

QString decodeDriverText(QByteArrayView bytes) {
    return toolkit::decodeUtf8OrWindows1252(bytes);
}

Value driverTextValue(QByteArrayView bytes) {
    Value value;
    if (toolkit::isAscii(bytes)) {
        value.kind = Value::Kind::AsciiText;
        value.bytes = bytes.toByteArray();
    } else {
        value.kind = Value::Kind::Text;
        value.text = decodeDriverText(bytes);
    }
    return value;
}

} // namespace db
