#include "simulator/sql/TranslatorCore.h"

#include "simulator/base/ServerErrors.h"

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

SimValue::Kind outputKind(const Fragment& fragment) {
    return fragment.sort == Sort::DateTime ? SimValue::Kind::DateTime : fragment.kind;
}

SqliteText Translator::finish(std::string sql, std::vector<ColumnInfo> columns) {
    return SqliteText{std::move(sql), std::move(columns), std::move(parameters_)};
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
