#pragma once

// A failure of the database layer, carrying the driver's or the server's own text.

#include <QString>
#include <stdexcept>

namespace db {

class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit DbError(const QString& text);
    QString text() const;
};

} // namespace db
