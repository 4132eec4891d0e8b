#pragma once

// The translator's working parts, shared by the files that define its members
// by the kind of SQL they produce: TranslatorCore.cpp (values and helpers),
// TranslateExpressions.cpp, TranslateSelect.cpp and TranslateWrites.cpp.

#include "simulator/sql/Translator.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

using ast::Expr;
using Kind = ast::Expr::Kind;

// What the translator knows of an expression's values before it runs.
enum class Sort { Unknown, Integer, Real, Text, DateTime };

Sort sortOfKind(SimValue::Kind kind);
bool textual(Sort sort);
bool numeric(Sort sort);
const char* serverTypeOf(Sort sort);
// The server converts between strings and numbers only when told to (convert).
void refuseImplicitConversion(Sort a, Sort b);
std::string quoteIdentifier(std::string_view name);
std::string quoteText(std::string_view text);
// The shape of a numeric or decimal type as written, numeric alone being
// numeric(18,0); throws SimError for a precision or scale the server has not.
SimExactType exactTypeOf(const ast::TypeName& type);

struct Fragment {
    Fragment(std::string text, Sort valueSort, SimValue::Kind columnKind = SimValue::Kind::Null,
             std::string columnName = {})
        : sql(std::move(text)), sort(valueSort), kind(columnKind), name(std::move(columnName)) {}

    std::string sql;
    Sort sort = Sort::Unknown;
    SimValue::Kind kind = SimValue::Kind::Null; // a plain column's own kind
    std::string name;                           // a plain column's own name
    SimExactType exact; // numeric(p,s): a plain column's or a conversion's shape
};

// A table of a FROM list: how the statement names it, how SQL names it, its columns.
struct Source {
    std::string reference;
    std::string sqlAlias;
    std::vector<ColumnInfo> columns;
};

// The tables visible to an expression: those of its own select, then the enclosing ones.
struct Frame {
    std::vector<Source> sources;
    const Frame* outer = nullptr;
};

struct Query {
    std::string sql;
    std::vector<ColumnInfo> columns;
};

SimValue::Kind outputKind(const Fragment& fragment);

class Translator {
public:
    explicit Translator(TranslationScope& scope) : scope_(scope) {}

    SqliteText finish(std::string sql, std::vector<ColumnInfo> columns);

    Query query(const ast::Select& first, const Frame* outer);

    Fragment expression(const Expr& e, const Frame& frame);

    // A value for a column: date-times are stored in the one text form.
    std::string storedValue(const Fragment& value, const ColumnInfo& column);

    bool aggregatesAllowed = true;

private:
    std::string bind(SimValue value);

    std::string newAlias();

    void requireAggregatesAllowed() const;

    // A select inside another statement: aggregates are its own business again.
    Query nested(const ast::Select& select, const Frame& frame);

    Query core(const ast::Select& select, const Frame* outer, bool ownsOrderBy);

    static std::string join(const std::vector<std::string>& parts, std::string_view separator);

    void selectItem(const ast::SelectItem& item, const Frame& frame,
                    std::vector<std::string>& items, std::vector<ColumnInfo>& columns);

    std::string fromList(const ast::Select& select, Frame& frame);

    // ORDER BY a position, a name of the select list, or any expression over the tables.
    std::string orderBy(const ast::Select& select, const Frame& frame,
                        const std::vector<ColumnInfo>& columns);

    std::string compoundOrderBy(const ast::Select& first, const std::vector<ColumnInfo>& columns);

    static std::optional<std::int64_t> listPosition(const Expr& e,
                                                    const std::vector<ColumnInfo>& columns);

    Fragment column(const Expr& e, const Frame& frame);

    Fragment binary(const Expr& e, const Frame& frame);

    Fragment call(const Expr& e, const Frame& frame);

    static void requireArguments(const Expr& e, int count);

    Fragment aggregate(const Expr& e, const Frame& frame);

    Fragment dateFunction(const Expr& e, const Frame& frame);

    Fragment convert(const Expr& e, const Frame& frame);

    Fragment caseExpression(const Expr& e, const Frame& frame);

    Fragment in(const Expr& e, const Frame& frame);

    Fragment like(const Expr& e, const Frame& frame);

    TranslationScope& scope_;
    std::vector<SimValue> parameters_;
    int aliasCount_ = 0;
};

// The target table of insert, update and delete, seen by their expressions under its own name.
Source targetTable(const ast::ObjectName& name, TranslationScope& scope, std::string& sqlName);

} // namespace sim
