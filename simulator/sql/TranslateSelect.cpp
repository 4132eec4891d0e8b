/*
 * Turns a parsed select, alone or as a chain of unions, into one SQLite select, and provides the
 * entry points for whole selects and for single scalar values. query walks the union chain and
 * calls core once per branch. core builds the FROM list first with fromList, so its Frame holds
 * the sources that the select items, WHERE, GROUP BY and HAVING resolve against. The translator's
 * aggregatesAllowed flag is shared state: core turns it off for WHERE and GROUP BY and back on for
 * HAVING, while derived tables, ON clauses and nested selects save and restore it around their own
 * work.
 */
#include "simulator/sql/TranslatorCore.h"

#include "simulator/base/ServerErrors.h"

#include <algorithm>
#include <charconv>

namespace sim {

namespace {

// The server's own limit, and below the 64 tables SQLite joins at most.
constexpr std::size_t kMaxTablesInQuery = 50;

} // namespace

// A lone select gets its own ORDER BY and TOP through core. In a union they apply to the whole
// compound and are added after the last branch. Each later branch must have as many columns as the
// first, so "select a, b from t union select c from u" fails with 2 against 1. The result keeps
// the first branch's column names and kinds.
Query Translator::query(const ast::Select& first, const Frame* outer) {
    const bool compound = first.unionNext != nullptr;
    Query result = core(first, outer, !compound);
    // Each link's operator comes from the unionAll flag of the branch before it.
    for (const ast::Select* s = &first; s->unionNext; s = s->unionNext.get()) {
        Query next = core(*s->unionNext, outer, false);
        if (next.columns.size() != result.columns.size())
            throw errors::unionListsDiffer();
        result.sql += s->unionAll ? " UNION ALL " : " UNION ";
        result.sql += next.sql;
    }
    if (compound) {
        // The compound ORDER BY may only name positions or names from the first branch's list; TOP
        // then becomes a LIMIT after it.
        result.sql += compoundOrderBy(first, result.columns);
        if (first.top)
            result.sql += " LIMIT " + std::to_string(*first.top);
    }
    return result;
}

// The subquery may use aggregates in its own lists even when the enclosing clause, such as a
// WHERE, forbids them; the old flag is put back once query returns.
Query Translator::nested(const ast::Select& select, const Frame& frame) {
    const bool saved = aggregatesAllowed;
    aggregatesAllowed = true;
    Query inner = query(select, &frame);
    aggregatesAllowed = saved;
    return inner;
}

// The frame links to the outer one, so a column that no table here has can still resolve to an
// enclosing select.
Query Translator::core(const ast::Select& select, const Frame* outer, bool ownsOrderBy) {
    Frame frame{{}, outer};
    // FROM is translated before the items, even though it is spliced after them, because the items
    // resolve names against the sources it pushes into the frame.
    const std::string from = fromList(select, frame);
    Query result;
    result.sql = select.distinct ? "SELECT DISTINCT " : "SELECT ";
    std::vector<std::string> items;
    for (const auto& item : select.items)
        selectItem(item, frame, items, result.columns);
    result.sql += join(items, ", ");
    if (!from.empty())
        result.sql += " FROM " + from;
    // No aggregate may appear in WHERE or GROUP BY: requireAggregatesAllowed throws while this is
    // false.
    aggregatesAllowed = false;
    if (select.where)
        result.sql += " WHERE " + expression(*select.where, frame).sql;
    if (!select.groupBy.empty()) {
        std::vector<std::string> groups;
        for (const auto& expr : select.groupBy)
            groups.push_back(expression(*expr, frame).sql);
        result.sql += " GROUP BY " + join(groups, ", ");
    }
    // The flag is true again for HAVING and ORDER BY, and it stays true on return whatever it was
    // on entry, so callers that need the old value save it.
    aggregatesAllowed = true;
    if (select.having)
        result.sql += " HAVING " + expression(*select.having, frame).sql;
    if (ownsOrderBy) {
        result.sql += orderBy(select, frame, result.columns);
        if (select.top)
            result.sql += " LIMIT " + std::to_string(*select.top);
    }
    return result;
}

// A separator goes in only once out holds text, so ["a","b"] with ", " gives "a, b".
std::string Translator::join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (const auto& part : parts) {
        if (!out.empty())
            out += separator;
        out += part;
    }
    return out;
}

// An expression item is named by its alias, else by a plain column's own name, and gets no AS when
// neither exists. A star expands each matching source's columns as alias.column AS name, so the
// client sees the table's own names.
void Translator::selectItem(const ast::SelectItem& item, const Frame& frame,
                            std::vector<std::string>& items, std::vector<ColumnInfo>& columns) {
    if (item.kind == ast::SelectItem::Kind::Expression) {
        Fragment value = expression(*item.expr, frame);
        ColumnInfo info{item.alias.value_or(value.name), outputKind(value), value.exact};
        items.push_back(info.name.empty() ? value.sql
                                          : value.sql + " AS " + quoteIdentifier(info.name));
        columns.push_back(std::move(info));
        return;
    }
    // A bare or qualified star needs at least one table (error 263).
    if (frame.sources.empty())
        throw errors::make(263, 16, "Must specify table to select from.");
    bool found = false;
    for (const Source& source : frame.sources) {
        // A qualified star keeps only the source whose reference equals the qualifier exactly.
        if (item.kind == ast::SelectItem::Kind::QualifiedStar && source.reference != item.qualifier)
            continue;
        found = true;
        for (const ColumnInfo& column : source.columns) {
            items.push_back(source.sqlAlias + "." + quoteIdentifier(column.name) + " AS " +
                            quoteIdentifier(column.name));
            columns.push_back(column);
        }
    }
    if (!found)
        throw errors::columnPrefixMismatch(item.qualifier);
}

// Each table gets a fresh alias (t0, t1...) from the translator-wide counter, so aliases never
// collide across nested selects in one statement. More than 50 references fail with error 106.
std::string Translator::fromList(const ast::Select& select, Frame& frame) {
    if (select.from.size() > kMaxTablesInQuery)
        throw errors::make(106, 16,
                           "Too many table names in the query. The maximum allowable is " +
                               std::to_string(kMaxTablesInQuery) + ".");
    std::string sql;
    for (const ast::TableRef& ref : select.from) {
        using Join = ast::TableRef::Join;
        static constexpr const char* joins[] = {
            "", ", ", " JOIN ", " LEFT JOIN ", " RIGHT JOIN ", " CROSS JOIN "};
        Source source;
        source.sqlAlias = newAlias();
        // The array is indexed by the Join enumerator's value, so its order must follow that enum.
        sql += joins[static_cast<int>(ref.join)];
        if (ref.derived) {
            const bool saved = aggregatesAllowed;
            aggregatesAllowed = true;
            // A derived table has no outer frame and cannot see the enclosing select's tables. Its
            // columns must all have names, because the outer select refers to them by name.
            Query inner = query(*ref.derived, nullptr);
            aggregatesAllowed = saved;
            sql += "(" + inner.sql + ")";
            const auto unnamed = [](const ColumnInfo& c) { return c.name.empty(); };
            if (std::any_of(inner.columns.begin(), inner.columns.end(), unnamed))
                throw errors::unsupported("unnamed columns in a derived table");
            source.columns = std::move(inner.columns);
            source.reference = ref.alias;
        } else {
            sql += scope_.resolveTable(ref.object);
            source.columns = scope_.tableColumns(ref.object);
            // Without an alias, a table is referenced by its bare object name.
            source.reference = ref.alias.empty() ? ref.object.name : ref.alias;
        }
        sql += " AS " + source.sqlAlias;
        // The source is pushed before its ON is translated, so the condition can name this table
        // and the earlier ones.
        frame.sources.push_back(std::move(source));
        // ON conditions refuse aggregates, and a cross join's ON is left out.
        if (ref.on && ref.join != Join::Cross) {
            const bool saved = aggregatesAllowed;
            aggregatesAllowed = false;
            sql += " ON " + expression(*ref.on, frame).sql;
            aggregatesAllowed = saved;
        }
    }
    return sql;
}

std::string Translator::orderBy(const ast::Select& select, const Frame& frame,
                                const std::vector<ColumnInfo>& columns) {
    std::vector<std::string> terms;
    for (const ast::OrderItem& item : select.orderBy) {
        std::string term;
        // An integer or an unqualified name from the list becomes its position: "order by 2 desc"
        // gives "2 DESC". Anything else is translated over the tables.
        if (const auto position = listPosition(*item.expr, columns))
            term = std::to_string(*position);
        else
            term = expression(*item.expr, frame).sql;
        terms.push_back(term + (item.descending ? " DESC" : ""));
    }
    return terms.empty() ? "" : " ORDER BY " + join(terms, ", ");
}

std::string Translator::compoundOrderBy(const ast::Select& first,
                                        const std::vector<ColumnInfo>& columns) {
    std::vector<std::string> terms;
    for (const ast::OrderItem& item : first.orderBy) {
        const auto position = listPosition(*item.expr, columns);
        if (!position)
            throw errors::orderByNotInUnionList();
        terms.push_back(std::to_string(*position) + (item.descending ? " DESC" : ""));
    }
    return terms.empty() ? "" : " ORDER BY " + join(terms, ", ");
}

// An integer literal must lie between 1 and the list's size. Text that from_chars cannot read
// leaves 0, which also throws. An unqualified name matches the first list column with exactly that
// name: with columns (a, b), "b" gives 2. A qualified name or any other expression gives nullopt.
std::optional<std::int64_t> Translator::listPosition(const Expr& e,
                                                     const std::vector<ColumnInfo>& columns) {
    if (e.kind == Kind::Integer) {
        std::int64_t position = 0;
        std::from_chars(e.text.data(), e.text.data() + e.text.size(), position);
        if (position < 1 || position > static_cast<std::int64_t>(columns.size()))
            throw errors::orderByPositionOutOfRange(position);
        return position;
    }
    if (e.kind != Kind::Column || !e.qualifier.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == e.text)
            return static_cast<std::int64_t>(i + 1);
    return std::nullopt;
}

SqliteText translateSelect(const ast::Select& select, TranslationScope& scope) {
    // A fresh translator per statement restarts the aliases and the bound parameters.
    Translator translator(scope);
    Query query = translator.query(select, nullptr);
    return translator.finish(std::move(query.sql), std::move(query.columns));
}

SqliteText translateScalar(const ast::Expr& expr, TranslationScope& scope) {
    Translator translator(scope);
    // With an empty frame, a column reference has no table to resolve against. The value becomes
    // one unnamed column.
    const Frame empty;
    Fragment value = translator.expression(expr, empty);
    return translator.finish("SELECT " + value.sql,
                             {ColumnInfo{"", outputKind(value), value.exact}});
}

} // namespace sim
