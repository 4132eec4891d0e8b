/*
 * Runs the three system procedures in kProcedures, looked up by lower-cased name. Each procedure
 * binds its arguments to its own parameter names and returns whole results. runProcedure then
 * gives the last result return status 0. sp_configure lists, shows or changes configuration
 * values, checking for an administrator only when changing one. sp_showplan and sp_addlogin always
 * require an administrator.
 */
#include "simulator/engine/Procedures.h"

#include "simulator/base/EngineErrors.h"
#include "simulator/base/NameFolding.h"
#include "simulator/base/ServerErrors.h"
#include "simulator/engine/ProcessCommands.h"
#include "simulator/live/RowFacts.h"
#include "simulator/live/Workload.h"
#include "simulator/system/Configuration.h"
#include "simulator/system/Logins.h"

#include <array>
#include <optional>

namespace sim {

namespace {

using Arguments = std::vector<std::optional<SimValue>>;

// Lines the arguments up with the procedure's parameters, by position or by
// @name; a parameter not given, or given as null, stays empty.
Arguments bindArguments(StatementContext& context, const ast::Execute& call,
                        std::string_view procedure, const std::vector<std::string_view>& names) {
    // Positional arguments fill parameters in order, and named ones are found case-insensitively.
    // In sp_configure 'x', @configvalue=1 the value lands at index 1. Named arguments also advance
    // the position, so a positional argument after two named ones takes index 2.
    Arguments bound(names.size());
    std::size_t position = 0;
    for (const ast::ProcedureArgument& argument : call.arguments) {
        std::size_t index = position++;
        if (!argument.name.empty()) {
            index = names.size();
            for (std::size_t i = 0; i < names.size(); ++i)
                if (equalsIgnoreCase(names[i], argument.name))
                    index = i;
            // index is still names.size() only when no parameter name matched.
            if (index == names.size())
                throw errors::unknownParameter(procedure, argument.name);
        }
        if (index >= names.size())
            throw errors::tooManyArguments(procedure);
        SimValue value = context.evaluate(*argument.value);
        // A null argument leaves its slot empty, just like an omitted one.
        if (value.kind != SimValue::Kind::Null)
            bound[index] = std::move(value);
    }
    return bound;
}

// Builds the seven-column listing with one row per parameter; Memory Used is always 0 and Type
// comes from the dynamic flag.
SimResult parameterTable(const std::vector<ConfigValue>& parameters) {
    SimResult result;
    result.columns = {"Parameter Name", "Default", "Memory Used", "Config Value",
                      "Run Value",      "Unit",    "Type"};
    result.columnKinds = {SimValue::Kind::Text,    SimValue::Kind::Integer, SimValue::Kind::Integer,
                          SimValue::Kind::Integer, SimValue::Kind::Integer, SimValue::Kind::Text,
                          SimValue::Kind::Text};
    for (const ConfigValue& p : parameters)
        result.rows.push_back({textValue(p.name), integerValue(p.defaultValue), integerValue(0),
                               integerValue(p.value), integerValue(p.value2), textValue(p.unit),
                               textValue(p.dynamic ? "dynamic" : "static")});
    result.rowsAffected = std::int64_t(result.rows.size());
    return result;
}

// Without a name: every parameter, one result a group, each after a "Group:" line.
std::vector<SimResult> listConfiguration(SessionState& state) {
    // A group ends wherever the group name changes between neighbours, so each group's parameters
    // must arrive together to form one result.
    std::vector<SimResult> results;
    std::vector<ConfigValue> group;
    const auto flush = [&] {
        if (group.empty())
            return;
        SimResult result = parameterTable(group);
        result.messages.push_back(infoMessage("Group: " + group.front().group));
        results.push_back(std::move(result));
        group.clear();
    };
    for (ConfigValue& p : findParameters(state.db, "")) {
        if (!group.empty() && group.front().group != p.group)
            flush();
        group.push_back(std::move(p));
    }
    // The last group has no following group to trigger its flush.
    flush();
    return results;
}

// A change needs an administrator, a name matching exactly one parameter, and an integer within
// minimum and maximum inclusive. The row is then read back, so the table shows the stored value.
SimResult changeParameter(SessionState& state, const std::string& name, const SimValue& value) {
    state.requireSystemAdministrator();
    const std::vector<ConfigValue> matches = findParameters(state.db, name);
    if (matches.empty())
        throw errors::configurationOptionUnknown(name);
    if (matches.size() > 1)
        throw errors::configurationOptionNotUnique(name);
    const ConfigValue& parameter = matches.front();
    const std::int64_t wanted = integerArgument(value);
    if (wanted < parameter.minimum || wanted > parameter.maximum)
        throw errors::configurationValueOutOfRange(parameter.name, wanted, parameter.minimum,
                                                   parameter.maximum);
    storeValue(state.db, parameter, wanted);
    SimResult result = parameterTable(findParameters(state.db, parameter.name));
    result.messages.push_back(infoMessage(
        parameter.dynamic
            ? "Configuration option changed. ASE need not be rebooted since the option is "
              "dynamic."
            : "Configuration option changed. Since the option is static, Adaptive Server must "
              "be rebooted in order for the change to take effect.",
        17429));
    return result;
}

// No name lists everything. A name with a value changes that parameter. A name alone shows every
// parameter it matches, which may be several.
std::vector<SimResult> spConfigure(StatementContext& context, const ast::Execute& call) {
    SessionState& state = context.state();
    const Arguments args =
        bindArguments(context, call, "sp_configure", {"configname", "configvalue", "configvalue2"});
    if (!args[0])
        return listConfiguration(state);
    const std::string name = textArgument(*args[0]);
    if (args[1])
        return {changeParameter(state, name, *args[1])};
    const std::vector<ConfigValue> matches = findParameters(state.db, name);
    if (matches.empty())
        throw errors::configurationOptionUnknown(name);
    return {parameterTable(matches)};
}

std::vector<SimResult> spShowplan(StatementContext& context, const ast::Execute& call) {
    const Arguments args =
        bindArguments(context, call, "sp_showplan", {"spid", "batch_id", "context_id", "stmt_num"});
    // Arguments are bound, and so evaluated, before this check. A missing spid is then reported as
    // process 0 not being active.
    context.state().requireSystemAdministrator();
    if (!args[0])
        throw errors::processNotActive(0);
    return {showPlan(context.state(), integerArgument(*args[0]))};
}

std::vector<SimResult> spAddlogin(StatementContext& context, const ast::Execute& call) {
    const Arguments args = bindArguments(
        context, call, "sp_addlogin", {"loginame", "passwd", "defdb", "deflanguage", "fullname"});
    context.state().requireSystemAdministrator();
    // Login name and password must both be given before the login is added; the reply is three
    // informational messages.
    if (!args[0] || !args[1])
        throw errors::make(201, 16,
                           "Procedure sp_addlogin expects parameters @loginame and @passwd, "
                           "which were not supplied.");
    addLogin(context.state().db, textArgument(*args[0]), textArgument(*args[1]));
    SimResult result;
    result.messages.push_back(infoMessage("Password correctly set."));
    result.messages.push_back(infoMessage("Account unlocked."));
    result.messages.push_back(infoMessage("New login created."));
    return {result};
}

using Procedure = std::vector<SimResult> (*)(StatementContext&, const ast::Execute&);

struct ProcedureEntry {
    std::string_view name;
    Procedure run;
};

// Lookup compares these entries with the lower-cased name, so they must be written in lower case.
constexpr std::array<ProcedureEntry, 3> kProcedures{{
    {"sp_configure", spConfigure},
    {"sp_showplan", spShowplan},
    {"sp_addlogin", spAddlogin},
}};

} // namespace

std::vector<SimResult> runProcedure(StatementContext& context, const ast::Execute& call) {
    // System procedures answer from any database they are called through.
    if (!call.procedure.database.empty() && databaseId(call.procedure.database) == 0)
        throw errors::unknownDatabase(call.procedure.database);
    const std::string name = lowerAscii(call.procedure.name);
    for (const ProcedureEntry& entry : kProcedures) {
        if (entry.name != name)
            continue;
        std::vector<SimResult> results = entry.run(context, call);
        // A procedure that returned no result still gets an empty one, so the return status has a
        // place.
        if (results.empty())
            results.emplace_back();
        results.back().returnStatus = 0;
        return results;
    }
    // The error names the procedure as written when the parser kept that text, else by its bare
    // name.
    throw errors::procedureNotFound(call.procedure.written.empty() ? call.procedure.name
                                                                   : call.procedure.written);
}

} // namespace sim
