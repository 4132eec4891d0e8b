#include "simulator/sql/TranslatorCore.h"

#include "simulator/base/ServerErrors.h"
#include "simulator/base/ServerTypes.h"

#include <utility>

namespace sim {

namespace {

// SQLite's quoting: the quote character around the text, doubled inside it.
std::string quoted(std::string_view text, char quote) {
    std::string out(1, quote);
    for (char c : text) {
        out += c;
        if (c == quote)
            out += quote;
    }
    return out + quote;
}

// Just past the quote that closes the quoted text or name starting at `start`; a doubled quote
// stays inside.
std::size_t endOfQuoted(const std::string& sql, std::size_t start) {
    const char quote = sql[start];
    for (std::size_t i = start + 1; i < sql.size(); ++i) {
        if (sql[i] != quote)
            continue;
        if (i + 1 < sql.size() && sql[i + 1] == quote)
            ++i;
        else
            return i + 1;
    }
    return sql.size();
}

// SQLite looks each numbered parameter "?N" up among those it has seen, which makes preparing
// a statement with many values slow in the square of their count; a plain "?" is numbered as
// it comes. So the finished text holds plain "?" and the values follow the order of their
// places (a value whose text appears twice is bound twice).
std::pair<std::string, std::vector<SimValue>> inTextOrder(const std::string& sql,
                                                          const std::vector<SimValue>& values) {
    std::string text;
    text.reserve(sql.size());
    std::vector<SimValue> ordered;
    ordered.reserve(values.size());
    for (std::size_t i = 0; i < sql.size();) {
        if (sql[i] == '\'' || sql[i] == '"') {
            const std::size_t end = endOfQuoted(sql, i);
            text.append(sql, i, end - i);
            i = end;
        } else if (sql[i] == '?') {
            std::size_t number = 0;
            for (++i; i < sql.size() && sql[i] >= '0' && sql[i] <= '9'; ++i)
                number = number * 10 + std::size_t(sql[i] - '0');
            ordered.push_back(values.at(number - 1));
            text += '?';
        } else {
            text += sql[i++];
        }
    }
    return {std::move(text), std::move(ordered)};
}

} // namespace

Sort sortOfKind(SimValue::Kind kind) {
    switch (kind) {
    case SimValue::Kind::Integer:
        return Sort::Integer;
    case SimValue::Kind::Real:
        return Sort::Real;
    case SimValue::Kind::Text:
        return Sort::Text;
    case SimValue::Kind::DateTime:
        return Sort::DateTime;
    default:
        return Sort::Unknown;
    }
}

bool textual(Sort sort) {
    return sort == Sort::Text || sort == Sort::DateTime;
}
bool numeric(Sort sort) {
    return sort == Sort::Integer || sort == Sort::Real;
}
const char* serverTypeOf(Sort sort) {
    switch (sort) {
    case Sort::Real:
        return "FLOAT";
    case Sort::Text:
        return "VARCHAR";
    case Sort::DateTime:
        return "DATETIME";
    default:
        return "INT";
    }
}

// The server converts between strings and numbers only when told to (convert).
void refuseImplicitConversion(Sort a, Sort b) {
    if (textual(a) && !textual(b) && b != Sort::Unknown)
        throw errors::implicitConversion(serverTypeOf(a), serverTypeOf(b));
    if (textual(b) && !textual(a) && a != Sort::Unknown)
        throw errors::implicitConversion(serverTypeOf(b), serverTypeOf(a));
}

std::string quoteIdentifier(std::string_view name) {
    return quoted(name, '"');
}

std::string quoteText(std::string_view text) {
    return quoted(text, '\'');
}

SimExactType exactTypeOf(const ast::TypeName& type) {
    const SimExactType exact{type.length < 0 ? kDefaultExactPrecision : type.length,
                             type.scale < 0 ? 0 : type.scale};
    if (exact.precision < 1 || exact.precision > kMaxExactPrecision)
        throw errors::make(2750, 16,
                           "The precision " + std::to_string(exact.precision) + " of type '" +
                               type.name + "' is out of range: it must be between 1 and " +
                               std::to_string(kMaxExactPrecision) + ".");
    if (exact.scale > exact.precision)
        throw errors::make(2751, 16,
                           "The scale " + std::to_string(exact.scale) + " of type '" + type.name +
                               "' is out of range: it must not exceed the precision " +
                               std::to_string(exact.precision) + ".");
    return exact;
}

SimValue::Kind outputKind(const Fragment& fragment) {
    return fragment.sort == Sort::DateTime ? SimValue::Kind::DateTime : fragment.kind;
}

SqliteText Translator::finish(std::string sql, std::vector<ColumnInfo> columns) {
    auto [text, values] = inTextOrder(sql, parameters_);
    parameters_.clear();
    return SqliteText{std::move(text), std::move(columns), std::move(values)};
}

std::string Translator::bind(SimValue value) {
    parameters_.push_back(std::move(value));
    return "?" + std::to_string(parameters_.size());
}

std::string Translator::newAlias() {
    return "t" + std::to_string(aliasCount_++);
}

void Translator::requireAggregatesAllowed() const {
    if (!aggregatesAllowed)
        throw errors::aggregateInWhere();
}

void Translator::requireArguments(const Expr& e, int count) {
    if (static_cast<int>(e.args.size()) != count)
        throw errors::wrongArgumentCount(e.text, count);
}

} // namespace sim
