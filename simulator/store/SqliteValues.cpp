/*
 * Converts server values to and from SQLite columns. bindValue fills one parameter of a prepared
 * statement, and placeholders builds the numbered parameter list those indexes refer to. readValue
 * turns a column back into the kind the server type asks for, but falls back to what SQLite
 * actually stored when the two cannot agree.
 */
#include "simulator/store/SqliteValues.h"

#include <cmath>

namespace sim {

// Every kind not named here, DateTime among them, is bound from the value's text member.
void bindValue(SqliteStatement& statement, int index, const SimValue& value) {
    switch (value.kind) {
    case SimValue::Kind::Null:
        statement.bindNull(index);
        break;
    case SimValue::Kind::Integer:
        statement.bind(index, value.integer);
        break;
    case SimValue::Kind::Real:
        statement.bind(index, value.real);
        break;
    case SimValue::Kind::Binary:
        statement.bindBytes(index, value.bytes.data(), value.bytes.size());
        break;
    default:
        statement.bind(index, std::string_view(value.text));
        break;
    }
}

SimValue readValue(const SqliteStatement& statement, int column, SimValue::Kind kind) {
    SimValue value;
    const int stored = statement.type(column);
    // A stored NULL returns the default-constructed value as it is, whatever kind was asked for.
    if (stored == SQLITE_NULL)
        return value;
    // Asking for Null means following SQLite's storage class: a FLOAT cell becomes Real, and a
    // TEXT cell becomes Text.
    if (kind == SimValue::Kind::Null) {
        kind = stored == SQLITE_INTEGER ? SimValue::Kind::Integer
               : stored == SQLITE_FLOAT ? SimValue::Kind::Real
               : stored == SQLITE_BLOB  ? SimValue::Kind::Binary
                                        : SimValue::Kind::Text;
    }
    value.kind = kind;
    switch (kind) {
    case SimValue::Kind::Integer:
        // A whole number past 64 bits (numeric(38,0) holds them) is kept as
        // the double it is stored as, not clamped to the largest integer.
        if (stored == SQLITE_FLOAT && !(std::fabs(statement.real(column)) < 9.2e18)) {
            value.kind = SimValue::Kind::Real;
            value.real = statement.real(column);
            break;
        }
        // A stored integer, or a float whose magnitude is below 9.2e18, is read through
        // sqlite3_column_int64, so SQLite converts the float to a whole number.
        if (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER) {
            value.integer = statement.integer(column);
            break;
        }
        value.kind = SimValue::Kind::Text; // a text the column type did not convert
        value.text = statement.text(column);
        break;
    case SimValue::Kind::Real:
        value.real = statement.real(column);
        break;
    case SimValue::Kind::Binary: {
        // The pointer is fetched before the length, which is the order in which SQLite keeps both
        // valid.
        const auto* bytes =
            static_cast<const unsigned char*>(sqlite3_column_blob(statement.handle(), column));
        value.bytes.assign(bytes, bytes + sqlite3_column_bytes(statement.handle(), column));
        break;
    }
    // DateTime and Text both arrive here and are read as text.
    default:
        value.text = statement.text(column);
        break;
    }
    return value;
}

std::string placeholders(std::size_t count) {
    std::string text;
    // Numbering starts at 1 to match bindValue's indexes: a count of 3 gives "?1, ?2, ?3", and a
    // count of 0 gives an empty string.
    for (std::size_t i = 1; i <= count; ++i)
        text += (i > 1 ? ", ?" : "?") + std::to_string(i);
    return text;
}

} // namespace sim
