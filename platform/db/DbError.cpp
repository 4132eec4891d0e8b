/*
 * Stores the message as UTF-8 in what() and decodes it back for text().
 */
#include "platform/db/DbError.h"

namespace db {

DbError::DbError(const QString& text) : std::runtime_error(text.toStdString()) {}

QString DbError::text() const {
    return QString::fromUtf8(what());
}

} // namespace db
