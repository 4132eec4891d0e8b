/*
 * Translates insert, update, delete and create table into SQLite text. The first three resolve
 * their target through targetTable, which names it t0 so their expressions see it under the
 * statement's own name. Each of them also refuses aggregates and passes values for columns through
 * storedValue. Create table checks every column's type and name before it asks the scope for a new
 * table name.
 */
#include "simulator/sql/TranslatorCore.h"

#include "simulator/base/ServerErrors.h"
#include "simulator/base/ServerTypes.h"

#include <algorithm>

namespace sim {

// sqlName receives the resolved SQLite name; the returned source carries the statement's name,
// alias t0 and the table's columns.
Source targetTable(const ast::ObjectName& name, TranslationScope& scope, std::string& sqlName) {
    sqlName = scope.resolveTable(name);
    return Source{name.name, "t0", scope.tableColumns(name)};
}

namespace {

// The first column whose name matches exactly; the reference points into table.columns, so it is
// valid only while that source lives.
const ColumnInfo& targetColumn(const Source& table, std::string_view name) {
    const auto found = std::find_if(table.columns.begin(), table.columns.end(),
                                    [&](const ColumnInfo& c) { return c.name == name; });
    if (found == table.columns.end())
        throw errors::invalidColumn(name);
    return *found;
}

// A negative length means none was written, and the scale is shown only with a length. For
// example, numeric with 10 and 2 gives "numeric(10,2)", and varchar with 30 and -1 gives
// "varchar(30)".
std::string declaredType(const ast::TypeName& type) {
    std::string out = type.name;
    if (type.length >= 0) {
        out += "(" + std::to_string(type.length);
        if (type.scale >= 0)
            out += "," + std::to_string(type.scale);
        out += ")";
    }
    return out;
}

} // namespace

SqliteText translateInsert(const ast::Insert& insert, TranslationScope& scope) {
    Translator translator(scope);
    std::string table;
    const Source target = targetTable(insert.table, scope, table);
    std::vector<const ColumnInfo*> columns;
    // Without a column list, every column of the table is filled in table order. The pointers
    // point into target, which lives until the function returns.
    if (insert.columns.empty())
        for (const ColumnInfo& column : target.columns)
            columns.push_back(&column);
    for (const std::string& name : insert.columns)
        columns.push_back(&targetColumn(target, name));
    std::string sql = "INSERT INTO " + table + " (";
    for (std::size_t i = 0; i < columns.size(); ++i)
        sql += (i ? ", " : "") + quoteIdentifier(columns[i]->name);
    sql += ") ";
    // For insert ... select, only the column count is checked; the selected values do not pass
    // through storedValue.
    if (insert.source) {
        Query source = translator.query(*insert.source, nullptr);
        if (source.columns.size() != columns.size())
            throw errors::insertCountMismatch();
        return translator.finish(sql + source.sql, {});
    }
    if (insert.values.size() != columns.size())
        throw errors::insertCountMismatch();
    // VALUES can name no table, and aggregates are refused.
    const Frame noTables;
    translator.aggregatesAllowed = false;
    sql += "VALUES (";
    for (std::size_t i = 0; i < columns.size(); ++i)
        sql +=
            (i ? ", " : "") +
            translator.storedValue(translator.expression(*insert.values[i], noTables), *columns[i]);
    return translator.finish(sql + ")", {});
}

SqliteText translateUpdate(const ast::Update& update, TranslationScope& scope) {
    Translator translator(scope);
    std::string table;
    Frame frame;
    frame.sources.push_back(targetTable(update.table, scope, table));
    translator.aggregatesAllowed = false;
    // "AS t0" matches the alias targetTable gave, so column references translated against this
    // frame use t0.
    std::string sql = "UPDATE " + table + " AS t0 SET ";
    for (std::size_t i = 0; i < update.assignments.size(); ++i) {
        const ast::Assignment& assignment = update.assignments[i];
        const ColumnInfo& column = targetColumn(frame.sources[0], assignment.column);
        sql += (i ? ", " : "") + quoteIdentifier(column.name) + " = " +
               translator.storedValue(translator.expression(*assignment.value, frame), column);
    }
    if (update.where)
        sql += " WHERE " + translator.expression(*update.where, frame).sql;
    return translator.finish(sql, {});
}

SqliteText translateDelete(const ast::Delete& erase, TranslationScope& scope) {
    Translator translator(scope);
    std::string table;
    Frame frame;
    frame.sources.push_back(targetTable(erase.table, scope, table));
    translator.aggregatesAllowed = false;
    // The alias t0 here serves the same purpose as in update.
    std::string sql = "DELETE FROM " + table + " AS t0";
    if (erase.where)
        sql += " WHERE " + translator.expression(*erase.where, frame).sql;
    return translator.finish(sql, {});
}

// The checks run in order: the type is known, it is not binary, an exact type's precision and
// scale are in range, and the name has not been used before in this statement (compared exactly).
SqliteText translateCreateTable(const ast::CreateTable& create, TranslationScope& scope) {
    std::vector<std::string> seen;
    std::string columns;
    for (const ast::ColumnDefinition& column : create.columns) {
        const auto type = typeClassNamed(column.type.name);
        if (!type)
            throw errors::unknownType(column.type.name);
        if (*type == TypeClass::Binary)
            throw errors::unsupported("binary columns");
        if (*type == TypeClass::Exact)
            exactTypeOf(column.type);
        if (std::find(seen.begin(), seen.end(), column.name) != seen.end())
            throw errors::make(2705, 16,
                               "Column names in each table must be unique. Column "
                               "name '" +
                                   column.name + "' in table '" + create.table.name +
                                   "' is specified more than once.");
        seen.push_back(column.name);
        // The type name is one the server knows, so it is safe to splice as written.
        columns += (columns.empty() ? "" : ", ") + quoteIdentifier(column.name) + " " +
                   declaredType(column.type) + (column.nullable ? "" : " NOT NULL");
    }
    // The scope is asked for the name only after all column checks pass, so the default scope's
    // refusal comes after column errors.
    const std::string table = scope.newTableName(create.table);
    return SqliteText{"CREATE TABLE " + table + " (" + columns + ")", {}, {}};
}

} // namespace sim
