/*
 * Builds the lines of the configuration query, which joins the current values in syscurconfigs to
 * the parameter names in sysconfigures on config.
 */
#include "config/ConfigurationQuery.h"

namespace config {

QStringList configurationQueryLines(bool fullConfiguration) {
    QStringList lines{
        QStringLiteral("/**/"),
        QStringLiteral("select b.name, a.value \"CVALUE\","),
        QStringLiteral("a.value2 \"RVALUE\", a.type, a.unit, a.defvalue"),
        QStringLiteral("from master..syscurconfigs a, master..sysconfigures b"),
        QStringLiteral("where a.config = b.config"),
    };
    // The full list keeps every parameter whose parent is above 1. Otherwise a subquery selects
    // the children of the group named "Monitoring". Its three appended lines read as one
    // condition.
    if (fullConfiguration)
        lines << QStringLiteral("and b.parent > 1");
    else
        lines << QStringLiteral("and b.parent = ") << QStringLiteral("(select config ")
              << QStringLiteral("from master..sysconfigures where name = \"Monitoring\")");
    lines << QStringLiteral("order by b.name");
    return lines;
}

} // namespace config
