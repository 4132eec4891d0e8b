/*
 * Reads and changes configuration parameters kept in two tables of master. sysconfigures holds
 * each parameter's name, its configured value and, through parent, the row naming its group.
 * syscurconfigs holds the value in effect, the limits and whether the parameter is dynamic.
 * parameterQuery joins sysconfigures to itself to fetch the group name, and readRow depends on the
 * order of its select list.
 */
#include "simulator/system/Configuration.h"

#include "simulator/base/NameFolding.h"
#include "simulator/store/StoredTables.h"

namespace sim {

namespace {

std::string parameterQuery() {
    return "select c.config, c.name, g.name, k.value, k.value2, k.defvalue, k.minimum_value, "
           "k.maximum_value, k.type, k.unit from " +
           storedTableName("master", "sysconfigures") + " c join " +
           storedTableName("master", "syscurconfigs") + " k on k.config = c.config join " +
           storedTableName("master", "sysconfigures") + " g on g.config = c.parent";
}

// Each column position must match the select list built in parameterQuery.
ConfigValue readRow(const SqliteStatement& row) {
    ConfigValue v;
    v.config = row.integer(0);
    v.name = row.text(1);
    v.group = row.text(2);
    v.value = row.integer(3);
    v.value2 = row.integer(4);
    v.defaultValue = row.integer(5);
    v.minimum = row.integer(6);
    v.maximum = row.integer(7);
    // Any type text other than "dynamic" marks the parameter as static.
    v.dynamic = row.textView(8) == "dynamic";
    v.unit = row.text(9);
    return v;
}

} // namespace

std::int64_t runValue(SqliteDatabase& db, const std::string& name) {
    auto query = db.prepare("select k.value2 from " + storedTableName("master", "sysconfigures") +
                            " c join " + storedTableName("master", "syscurconfigs") +
                            " k on k.config = c.config where c.name = ?1");
    query.bind(1, name);
    // With no matching row the result is 0, so requirementMet treats an unknown name as not met.
    return query.step() ? query.integer(0) : 0;
}

std::vector<ConfigValue> findParameters(SqliteDatabase& db, const std::string& text) {
    auto query = db.prepare(parameterQuery() + " order by g.name, c.name");
    // Both sides are lowercased, so "Enable" finds "enable monitoring".
    const std::string wanted = lowerAscii(text);
    std::vector<ConfigValue> matches;
    while (query.step()) {
        ConfigValue v = readRow(query);
        const std::string name = lowerAscii(v.name);
        // An exact match returns at once as the only result, dropping any partial matches gathered
        // before it.
        if (name == wanted)
            return {v};
        if (name.find(wanted) != std::string::npos)
            matches.push_back(std::move(v));
    }
    return matches;
}

void storeValue(SqliteDatabase& db, const ConfigValue& parameter, std::int64_t value) {
    // Both updates share one transaction, and its destructor rolls back if either one throws.
    SqliteTransaction transaction(db);
    auto configured = db.prepare("update " + storedTableName("master", "sysconfigures") +
                                 " set value = ?2, value2 = ?3 where config = ?1");
    // In sysconfigures, value2 receives the decimal text of the number, so 42 is stored as "42".
    configured.bind(1, parameter.config).bind(2, value).bind(3, std::to_string(value)).run();
    // For a static parameter, value2 in syscurconfigs keeps its old value, so runValue goes on
    // returning the old setting.
    auto current = db.prepare("update " + storedTableName("master", "syscurconfigs") +
                              " set value = ?2, value2 = case when type = 'dynamic' then ?2 "
                              "else value2 end where config = ?1");
    current.bind(1, parameter.config).bind(2, value).run();
    transaction.commit();
}

bool requirementMet(SqliteDatabase& db, const std::string& parameter) {
    return runValue(db, parameter) > 0;
}

} // namespace sim
