/*
 * Translates parsed T-SQL expressions into SQLite SQL text, each paired with a Sort that later
 * steps use to pick operators and conversions. expression dispatches on the node kind and recurses
 * into operands. Literal strings and global variables go through bind, and the rest is written
 * inline. Server behaviour that SQLite lacks is delegated to functions named sim_*. Column
 * references are resolved against a chain of Frames from innermost to outer. The aggregatesAllowed
 * flag is cleared while an aggregate's argument is translated, so a nested aggregate is caught.
 */
#include "simulator/sql/TranslatorCore.h"

#include "simulator/base/DateTimeText.h"
#include "simulator/base/ServerErrors.h"
#include "simulator/base/ServerTypes.h"

#include <algorithm>
#include <charconv>

namespace sim {

namespace {

// A row maps a server function with a fixed argument count directly onto an SQL function.
struct SimpleFunction {
    std::string_view name;
    int arguments;
    std::string_view sqlName;
    Sort result; // Unknown: the sort of the first argument
};

constexpr SimpleFunction kSimpleFunctions[] = {
    {"lower", 1, "lower", Sort::Text},
    {"upper", 1, "upper", Sort::Text},
    {"char_length", 1, "length", Sort::Integer},
    {"substring", 3, "substr", Sort::Text},
    {"isnull", 2, "coalesce", Sort::Unknown},
    {"abs", 1, "abs", Sort::Unknown},
    {"ltrim", 1, "ltrim", Sort::Text},
    {"rtrim", 1, "rtrim", Sort::Text},
    {"str_replace", 3, "replace", Sort::Text},
    {"round", 2, "round", Sort::Real},
    {"getdate", 0, "sim_getdate", Sort::DateTime},
};

constexpr std::string_view kAggregates[] = {"count", "sum", "min", "max", "avg"};

// Arithmetic that may give a real is checked for running past the largest double, which the
// server reports as an overflow; integers overflow into reals in SQLite, which stay finite.
Fragment overflowChecked(std::string sql, Sort sort) {
    if (sort == Sort::Integer)
        return {std::move(sql), sort};
    return {"sim_checked(" + sql + ")", sort};
}

} // namespace

Fragment Translator::expression(const Expr& e, const Frame& frame) {
    switch (e.kind) {
    case Kind::Null:
        return {"NULL", Sort::Unknown};
    case Kind::Integer: {
        std::int64_t value = 0;
        // A literal too large for 64 bits keeps its text but is given sort Real.
        const auto parsed = std::from_chars(e.text.data(), e.text.data() + e.text.size(), value);
        return {e.text, parsed.ec == std::errc() ? Sort::Integer : Sort::Real};
    }
    case Kind::Real:
        return {e.text, Sort::Real};
    case Kind::String:
        // The text travels as a bound value rather than being spliced into the SQL.
        return {bind(SimValue{SimValue::Kind::Text, 0, 0.0, e.text, {}}), Sort::Text};
    case Kind::Column:
        return column(e, frame);
    case Kind::Global: {
        SimValue value = scope_.globalVariable(e.text);
        const Sort sort = sortOfKind(value.kind);
        return {bind(std::move(value)), sort};
    }
    case Kind::Unary: {
        // The operand must be convertible to an integer. '-' goes through sim_negate, '~' always
        // gives an Integer, and '+' keeps the operand's sort.
        Fragment operand = expression(*e.args[0], frame);
        refuseImplicitConversion(operand.sort, Sort::Integer);
        if (e.text == "-")
            return {"sim_negate(" + operand.sql + ")", operand.sort};
        return {"(" + e.text + operand.sql + ")", e.text == "~" ? Sort::Integer : operand.sort};
    }
    case Kind::Binary:
        return binary(e, frame);
    case Kind::Compare: {
        const Fragment a = expression(*e.args[0], frame);
        const Fragment b = expression(*e.args[1], frame);
        refuseImplicitConversion(a.sort, b.sort);
        // Comparisons, like every other truth-valued form here, get sort Integer.
        return {"(" + a.sql + " " + e.text + " " + b.sql + ")", Sort::Integer};
    }
    case Kind::And:
    case Kind::Or:
        return {"(" + expression(*e.args[0], frame).sql + (e.kind == Kind::And ? " AND " : " OR ") +
                    expression(*e.args[1], frame).sql + ")",
                Sort::Integer};
    case Kind::Not:
        return {"(NOT " + expression(*e.args[0], frame).sql + ")", Sort::Integer};
    case Kind::Call:
        return call(e, frame);
    case Kind::CountStar:
        requireAggregatesAllowed();
        return {"count(*)", Sort::Integer};
    case Kind::Convert:
        return convert(e, frame);
    case Kind::Case:
        return caseExpression(e, frame);
    case Kind::Subquery: {
        Query inner = nested(*e.query, frame);
        // Only a single-column subquery passes on a known sort.
        const Sort sort =
            inner.columns.size() == 1 ? sortOfKind(inner.columns[0].kind) : Sort::Unknown;
        return {"(" + inner.sql + ")", sort};
    }
    case Kind::Exists:
        return {"(EXISTS (" + nested(*e.query, frame).sql + "))", Sort::Integer};
    case Kind::InList:
    case Kind::InSelect:
        return in(e, frame);
    case Kind::Between:
        return {"(" + expression(*e.args[0], frame).sql + (e.negated ? " NOT" : "") + " BETWEEN " +
                    expression(*e.args[1], frame).sql + " AND " +
                    expression(*e.args[2], frame).sql + ")",
                Sort::Integer};
    case Kind::Like:
        return like(e, frame);
    case Kind::IsNull:
        return {"(" + expression(*e.args[0], frame).sql +
                    (e.negated ? " IS NOT NULL)" : " IS NULL)"),
                Sort::Integer};
    }
    throw errors::unsupported("this expression");
}

std::string Translator::storedValue(const Fragment& value, const ColumnInfo& column) {
    // A numeric column keeps a number rounded to its scale and refuses one
    // with more digits than its precision, as the server does when it stores it.
    if (column.exact.precision > 0 && numeric(value.sort))
        return "sim_convert('numeric', " + std::to_string(column.exact.precision) + ", " +
               std::to_string(column.exact.scale) + ", NULL, 0, " + value.sql + ")";
    // A datetime column given a value that is not already a datetime is converted with length and
    // scale -1.
    if (column.kind != SimValue::Kind::DateTime || value.sort == Sort::DateTime)
        return value.sql;
    return "sim_convert('datetime', -1, -1, NULL, 0, " + value.sql + ")";
}

Fragment Translator::column(const Expr& e, const Frame& frame) {
    // Frames are searched from innermost outward, so a match in an inner frame hides the same name
    // further out. Ambiguity is only reported among sources of the same frame.
    for (const Frame* f = &frame; f; f = f->outer) {
        const Source* hit = nullptr;
        const ColumnInfo* hitColumn = nullptr;
        bool prefixSeen = false;
        for (const Source& source : f->sources) {
            // A qualifier limits the search to sources whose reference equals it exactly.
            if (!e.qualifier.empty() && source.reference != e.qualifier)
                continue;
            prefixSeen = true;
            const auto found = std::find_if(source.columns.begin(), source.columns.end(),
                                            [&](const ColumnInfo& c) { return c.name == e.text; });
            if (found == source.columns.end())
                continue;
            if (hit)
                throw errors::ambiguousColumn(e.text);
            hit = &source;
            hitColumn = &*found;
        }
        if (hit) {
            Fragment found{hit->sqlAlias + "." + quoteIdentifier(hitColumn->name),
                           sortOfKind(hitColumn->kind), hitColumn->kind, hitColumn->name};
            found.exact = hitColumn->exact;
            return found;
        }
        // When the qualifier named a source in this frame but that source lacks the column, the
        // search stops here instead of moving outward. For example, t.x with t lacking x is an
        // invalid column, while u.x with no source u in any frame is a prefix mismatch.
        if (prefixSeen && !e.qualifier.empty())
            throw errors::invalidColumn(e.text);
    }
    if (!e.qualifier.empty())
        throw errors::columnPrefixMismatch(e.qualifier);
    throw errors::invalidColumn(e.text);
}

Fragment Translator::binary(const Expr& e, const Frame& frame) {
    const Fragment a = expression(*e.args[0], frame);
    const Fragment b = expression(*e.args[1], frame);
    const auto call = [&](std::string_view function, Sort sort) {
        return Fragment{std::string(function) + "(" + a.sql + ", " + b.sql + ")", sort};
    };
    // Two Integers give Integer, two numeric sorts of which at least one is not Integer give Real,
    // and anything else gives Unknown.
    const Sort arithmetic = a.sort == Sort::Integer && b.sort == Sort::Integer ? Sort::Integer
                            : numeric(a.sort) && numeric(b.sort)               ? Sort::Real
                                                                               : Sort::Unknown;
    refuseImplicitConversion(a.sort, b.sort);
    // '+' concatenates two textual operands, adds two numeric ones, and otherwise leaves the
    // choice to sim_plus at run time. The result is Text when either side is textual.
    if (e.text == "+") {
        if (textual(a.sort) && textual(b.sort))
            return call("sim_concat", Sort::Text);
        if (numeric(a.sort) && numeric(b.sort))
            return overflowChecked("(" + a.sql + " + " + b.sql + ")", arithmetic);
        return call("sim_plus", textual(a.sort) || textual(b.sort) ? Sort::Text : Sort::Unknown);
    }
    // Every other operator requires both operands to be convertible to an integer.
    refuseImplicitConversion(a.sort, Sort::Integer);
    refuseImplicitConversion(b.sort, Sort::Integer);
    if (e.text == "/")
        return call("sim_divide", arithmetic);
    if (e.text == "%")
        return call("sim_modulo", arithmetic);
    // SQLite has no XOR operator, so '^' is computed by a function.
    if (e.text == "^")
        return call("sim_bitxor", Sort::Integer);
    const std::string sql = "(" + a.sql + " " + e.text + " " + b.sql + ")";
    if (e.text == "&" || e.text == "|")
        return {sql, Sort::Integer};
    return overflowChecked(sql, arithmetic);
}

Fragment Translator::call(const Expr& e, const Frame& frame) {
    const std::string& name = e.text;
    if (std::find(std::begin(kAggregates), std::end(kAggregates), name) != std::end(kAggregates))
        return aggregate(e, frame);
    if (e.distinct)
        throw errors::incorrectSyntaxNearKeyword("distinct");
    if (name == "dateadd" || name == "datediff" || name == "datepart")
        return dateFunction(e, frame);
    if (name == "charindex") {
        // The argument order is swapped because instr takes the searched text first.
        // charindex(needle, haystack) becomes instr(haystack, needle).
        requireArguments(e, 2);
        return {"instr(" + expression(*e.args[1], frame).sql + ", " +
                    expression(*e.args[0], frame).sql + ")",
                Sort::Integer};
    }
    if (name == "datalength") {
        requireArguments(e, 1);
        // Casting to BLOB makes length count bytes rather than characters.
        return {"length(CAST(" + expression(*e.args[0], frame).sql + " AS BLOB))", Sort::Integer};
    }
    for (const SimpleFunction& function : kSimpleFunctions) {
        // The name is compared exactly as it stands in e.text.
        if (function.name != name)
            continue;
        requireArguments(e, function.arguments);
        std::vector<std::string> arguments;
        Sort sort = function.result;
        for (const auto& arg : e.args) {
            Fragment value = expression(*arg, frame);
            // For a row with result Unknown, the first argument's sort is used. For example,
            // isnull(x, 0) takes the sort of x.
            if (sort == Sort::Unknown)
                sort = value.sort;
            arguments.push_back(std::move(value.sql));
        }
        return {std::string(function.sqlName) + "(" + join(arguments, ", ") + ")", sort};
    }
    throw errors::functionNotFound(name);
}

Fragment Translator::aggregate(const Expr& e, const Frame& frame) {
    requireAggregatesAllowed();
    requireArguments(e, 1);
    // The flag is set back to true afterwards.
    aggregatesAllowed = false; // no aggregate inside an aggregate
    Fragment value = expression(*e.args[0], frame);
    aggregatesAllowed = true;
    const std::string argument = (e.distinct ? "DISTINCT " : "") + value.sql;
    if (e.text == "count")
        return {"count(" + argument + ")", Sort::Integer};
    // For example, avg over 1 and 2 gives 1.5 in SQLite, and the cast turns it into 1.
    if (e.text == "avg" && value.sort == Sort::Integer) // the server keeps the integer type
        return {"CAST(avg(" + argument + ") AS INTEGER)", Sort::Integer};
    Fragment result{e.text + "(" + argument + ")", e.text == "avg" ? Sort::Real : value.sort};
    // min and max also carry the argument's value kind; sum keeps the argument's sort.
    if (e.text == "min" || e.text == "max")
        result.kind = value.kind;
    return result;
}

Fragment Translator::dateFunction(const Expr& e, const Frame& frame) {
    const int count = e.text == "datepart" ? 2 : 3;
    requireArguments(e, count);
    const Expr& partArgument = *e.args[0];
    // The date part may be written as a bare word, which the parser gives as an unqualified
    // column, or as a string. Either way, its name goes through datePartNamed.
    const bool word = (partArgument.kind == Kind::Column && partArgument.qualifier.empty()) ||
                      partArgument.kind == Kind::String;
    const auto part = word ? datePartNamed(partArgument.text) : std::nullopt;
    if (!part)
        throw errors::unknownDatePart(partArgument.text);
    // The part is passed by its canonical name as quoted text. For example, datediff(day, a, b)
    // becomes sim_datediff(<quoted name>, a, b).
    std::string sql = "sim_" + e.text + "(" + quoteText(datePartName(*part));
    for (int i = 1; i < count; ++i)
        sql += ", " + expression(*e.args[static_cast<std::size_t>(i)], frame).sql;
    return {sql + ")", e.text == "dateadd" ? Sort::DateTime : Sort::Integer};
}

Fragment Translator::convert(const Expr& e, const Frame& frame) {
    const auto target = typeClassNamed(e.type.name);
    if (!target)
        throw errors::unknownType(e.type.name);
    if (*target == TypeClass::Binary)
        throw errors::unsupported("conversion to " + e.type.name);
    const Fragment value = expression(*e.args[0], frame);
    // The optional second argument is the style; NULL is passed when there is none.
    const std::string style = e.args.size() > 1 ? expression(*e.args[1], frame).sql : "NULL";
    Sort sort = Sort::Text;
    SimExactType exact;
    switch (*target) {
    case TypeClass::Integer:
    case TypeClass::Bit:
        sort = Sort::Integer;
        break;
    case TypeClass::Exact:
        exact = exactTypeOf(e.type);
        // For example, numeric(10,2) gives Real and numeric(10,0) gives Integer.
        sort = exact.scale > 0 ? Sort::Real : Sort::Integer;
        break;
    case TypeClass::Float:
    case TypeClass::Money:
        sort = Sort::Real;
        break;
    case TypeClass::DateTime:
    case TypeClass::SmallDateTime:
        sort = Sort::DateTime;
        break;
    // Character and any other remaining classes keep sort Text.
    default:
        break;
    }
    // sim_convert receives the type name, length, scale, style, a flag that is 1 when the source
    // is a datetime, and then the value.
    Fragment converted{"sim_convert(" + quoteText(e.type.name) + ", " +
                           std::to_string(e.type.length) + ", " + std::to_string(e.type.scale) +
                           ", " + style + ", " + (value.sort == Sort::DateTime ? "1" : "0") + ", " +
                           value.sql + ")",
                       sort};
    converted.exact = exact;
    return converted;
}

Fragment Translator::caseExpression(const Expr& e, const Frame& frame) {
    std::string sql = "CASE";
    std::size_t i = 0;
    if (e.caseHasBase)
        sql += " " + expression(*e.args[i++], frame).sql;
    // The arguments are laid out as [base?] then when/then pairs then [else?]. For CASE x WHEN 1
    // THEN 'a' ELSE 'b' END, args are [x, 1, 'a', 'b']: i starts at 1, whenEnd is 3, one pair is
    // emitted, and 'b' is the else.
    const std::size_t whenEnd = e.args.size() - (e.caseHasElse ? 1 : 0);
    Sort sort = Sort::Unknown;
    for (; i + 1 < whenEnd; i += 2) {
        sql += " WHEN " + expression(*e.args[i], frame).sql;
        Fragment then = expression(*e.args[i + 1], frame);
        // The first THEN decides the sort of the whole expression.
        if (sort == Sort::Unknown)
            sort = then.sort;
        sql += " THEN " + then.sql;
    }
    if (e.caseHasElse)
        sql += " ELSE " + expression(*e.args.back(), frame).sql;
    return {sql + " END", sort};
}

Fragment Translator::in(const Expr& e, const Frame& frame) {
    std::string sql = "(" + expression(*e.args[0], frame).sql + (e.negated ? " NOT IN (" : " IN (");
    if (e.kind == Kind::InSelect) {
        sql += nested(*e.query, frame).sql;
    } else {
        // The values of a literal list are the arguments after the tested expression.
        std::vector<std::string> values;
        for (std::size_t i = 1; i < e.args.size(); ++i)
            values.push_back(expression(*e.args[i], frame).sql);
        sql += join(values, ", ");
    }
    return {sql + "))", Sort::Integer};
}

Fragment Translator::like(const Expr& e, const Frame& frame) {
    std::vector<std::string> arguments;
    // All arguments, the pattern included, are passed through to sim_like in order.
    for (const auto& arg : e.args)
        arguments.push_back(expression(*arg, frame).sql);
    return {std::string(e.negated ? "(NOT " : "(") + "sim_like(" + join(arguments, ", ") + "))",
            Sort::Integer};
}

} // namespace sim
