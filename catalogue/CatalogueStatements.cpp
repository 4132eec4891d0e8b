#include "catalogue/CatalogueStatements.h"

#include "platform/toolkit/TextRules.h"

namespace catalogue {

QString quotedLiteral(const QString& value) {
    QString doubled = value;
    doubled.replace(u'"', QStringLiteral("\"\""));
    // For the input ab"c the result is "ab""c".
    return u'"' + doubled + u'"';
}

QStringList monTablesQueryLines(int sortColumn, const QString& direction) {
    // sortColumn is zero-based, but ORDER BY positions start at 1: column 2 with "DESC" gives
    // "order by 3 DESC", which sorts on Description.
    return {QStringLiteral("/**/"),
            QStringLiteral("select TableName, Indicators&1 \"Ind\", Description"),
            QStringLiteral("from master..monTables"),
            QStringLiteral("order by ") + QString::number(sortColumn + 1) + u' ' + direction};
}

QStringList columnNamesQueryLines() {
    return {QStringLiteral("/**/"), QStringLiteral("select ColumnName, count(*) \"NR\""),
            QStringLiteral("from master..monTableColumns"), QStringLiteral("group by ColumnName"),
            QStringLiteral("order by ColumnName asc")};
}

QStringList tableColumnsQueryLines(const QString& tableName) {
    return {QStringLiteral("/**/"), QStringLiteral("select TableName, Description, ColumnName"),
            QStringLiteral("from master..monTableColumns"),
            QStringLiteral("where TableName = ") + quotedLiteral(tableName)};
}

QStringList columnTablesQueryLines(const QString& columnName) {
    return {QStringLiteral("/**/"), QStringLiteral("select TableName, ColumnName, Description"),
            QStringLiteral("from master..monTableColumns"),
            QStringLiteral("where lower(ColumnName) = ") +
                quotedLiteral(toolkit::lowerAZ(columnName))};
}

// The search text "Ab" becomes the literal "%ab%"; the wildcards are added before quoting, so they
// sit inside the literal.
QStringList columnSearchQueryLines(const QString& searchText) {
    return {QStringLiteral("/**/"), QStringLiteral("select TableName, ColumnName, Description"),
            QStringLiteral("from master..monTableColumns"),
            QStringLiteral("where lower(ColumnName) like ") +
                quotedLiteral(u'%' + toolkit::lowerAZ(searchText) + u'%')};
}

} // namespace catalogue
