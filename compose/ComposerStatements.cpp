#include "compose/ComposerStatements.h"

#include "catalogue/CatalogueStatements.h"

namespace compose {

using catalogue::quotedLiteral;

QStringList allTableNamesQueryLines() {
    return {QStringLiteral("/**/"), QStringLiteral("select TableName"),
            QStringLiteral("from master..monTables"), QStringLiteral("order by TableName")};
}

QStringList tableColumnNamesQueryLines(const QString& tableName) {
    return {QStringLiteral("/**/"), QStringLiteral("select distinct ColumnName"),
            QStringLiteral("from master..monTableColumns"),
            QStringLiteral("where TableName = ") + quotedLiteral(tableName),
            QStringLiteral("order by ColumnName")};
}

QStringList allColumnNamesQueryLines() {
    return {QStringLiteral("/**/"), QStringLiteral("select distinct ColumnName"),
            QStringLiteral("from master..monTableColumns"), QStringLiteral("order by ColumnName")};
}

QStringList columnDescriptionsQueryLines(const QString& columnName) {
    // The SQL "+" joins the text on the server, so each result row is one string such as
    // "(monProcess)" followed by the description. With no order by, the rows come in whatever
    // order the server gives.
    return {QStringLiteral("/**/"),
            QStringLiteral("select \"(\" + TableName + \")\" + Description \"DSC\""),
            QStringLiteral("from master..monTableColumns"),
            QStringLiteral("where ColumnName = ") + quotedLiteral(columnName)};
}

// With fromAllTables false and column "Waits", table "monProcess", the lines are the fixed three,
// "where ColumnName = " plus the quoted "Waits", and "and TableName = " plus the quoted
// "monProcess".
QStringList qualifiedColumnQueryLines(const QString& columnName, const QString& tableName,
                                      bool fromAllTables) {
    QStringList lines{QStringLiteral("/**/"),
                      QStringLiteral("select TableName + \".\" + ColumnName \"COL\""),
                      QStringLiteral("from master..monTableColumns"),
                      QStringLiteral("where ColumnName = ") + quotedLiteral(columnName)};
    // When fromAllTables holds, tableName is never read and may be empty.
    if (!fromAllTables)
        lines << QStringLiteral("and TableName = ") + quotedLiteral(tableName);
    // Appended after the optional filter so that the order by is always the last line.
    lines << QStringLiteral("order by TableName, ColumnName");
    return lines;
}

} // namespace compose
