/*
 * Builds the engine's errors about itself, each as one call to errors::make with a fixed number
 * and severity and a text assembled from the arguments, so every call site reporting the same
 * fault gets the same message. Nothing is kept between calls. Most names, paths and values pass
 * through quoted; procedure names, the database of createNotAllowed and process ids go in bare.
 */
#include "simulator/base/EngineErrors.h"

#include "simulator/base/ServerErrors.h"

namespace sim::errors {

namespace {
// Adds single quotes around text without escaping anything inside, so a name like o'k comes out as
// 'o'k'.
std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}
} // namespace

SimError badDataSource(std::string_view dataSource) {
    // Severity 14; the forms listed in the text are only words, and dataSource is not checked
    // against them here.
    return make(4001, 14,
                "Unknown simulated server " + quoted(dataSource) +
                    ": use sim:NAME, sim:/path/to/file or sim::memory:.");
}

SimError stateFileUnusable(std::string_view path, std::string_view reason) {
    // reason is appended after the colon exactly as given: path s.db with reason "bad header"
    // reads "...file 's.db' cannot be used: bad header".
    return make(4003, 16,
                "The simulated server's state file " + quoted(path) +
                    " cannot be used: " + std::string(reason));
}

SimError stateFileLocked(std::string_view path) {
    return make(4004, 16,
                "The simulated server's state file " + quoted(path) +
                    " is locked by another process; try again when it is released.");
}

SimError stateFileReadOnly(std::string_view path) {
    return make(4005, 16,
                "The simulated server's state file " + quoted(path) +
                    " is read-only; the server needs to write it.");
}

SimError monitoringDisabled(std::string_view table, const std::vector<std::string>& parameters) {
    std::string names;
    // Joins the quoted names with a comma and space, none before the first: {"a", "b"} gives 'a',
    // 'b'.
    for (const std::string& parameter : parameters)
        names += (names.empty() ? "" : ", ") + quoted(parameter);
    return make(12052, 17,
                "Collection of monitoring data for table " + quoted(table) + " requires that the " +
                    names +
                    " configuration option(s) be enabled. To set the necessary configuration, "
                    "contact a user who has the System Administrator (SA) role.");
}

SimError configurationOptionUnknown(std::string_view name) {
    return make(17411, 16, "Configuration option " + quoted(name) + " does not exist.");
}

SimError configurationValueOutOfRange(std::string_view name, std::int64_t value,
                                      std::int64_t minimum, std::int64_t maximum) {
    // Every figure is quoted: name x, value 5, minimum 0, maximum 1 reads "...parameter 'x'.
    // Illegal value '5' specified. Valid range is '0' to '1'."
    return make(5849, 16,
                "Verification failed for parameter " + quoted(name) + ". Illegal value " +
                    quoted(std::to_string(value)) + " specified. Valid range is " +
                    quoted(std::to_string(minimum)) + " to " + quoted(std::to_string(maximum)) +
                    ".");
}

SimError configurationValueNotNumber(std::string_view value) {
    // Reuses number 257 of errors::implicitConversion, with both type names fixed and the
    // offending value appended, quoted, before the advice.
    return make(257, 16,
                "Implicit conversion from datatype 'VARCHAR' to 'INT' is not allowed for value " +
                    quoted(value) + ".  Use the CONVERT function to run this query.");
}

SimError killUnknownProcess(std::int64_t spid) {
    // Number 6106; processNotActive below also covers a process that is not active, under 18086
    // and other wording.
    return make(6106, 16, "Process id " + std::to_string(spid) + " is not an active process id.");
}

SimError killOwnProcess() {
    return make(6104, 16, "You cannot use KILL to kill your own process.");
}

SimError killSystemProcess() {
    return make(6107, 14, "Only user processes can be killed.");
}

SimError processNotActive(std::int64_t spid) {
    return make(18086, 16,
                "The server process id " + std::to_string(spid) + " is not an active process.");
}

SimError undeclaredVariable(std::string_view name) {
    return make(137, 15, "Must declare variable " + quoted(name) + ".");
}

SimError createNotAllowed(std::string_view database) {
    // database is inserted unquoted: master reads "permission denied, database master: user
    // tables...".
    return make(262, 14,
                "CREATE TABLE permission denied, database " + std::string(database) +
                    ": user tables live in tempdb on this server.");
}

SimError loginExists(std::string_view login) {
    return make(17262, 16,
                "A user with the specified login name " + quoted(login) + " already exists.");
}

SimError loginNameEmpty() {
    return make(17231, 16, "A login name may not be empty.");
}

SimError sessionKilled() {
    return make(4006, 20, "This session was killed by an administrator; reconnect to go on.");
}

SimError tooManyArguments(std::string_view procedure) {
    return make(8144, 16,
                "Procedure " + std::string(procedure) + " has too many arguments specified.");
}

SimError unknownParameter(std::string_view procedure, std::string_view parameter) {
    // The at sign is added here, so pass the bare name: x reads "@x is not a parameter for
    // procedure ...".
    return make(8145, 16,
                "@" + std::string(parameter) + " is not a parameter for procedure " +
                    std::string(procedure) + ".");
}

SimError configurationOptionNotUnique(std::string_view name) {
    return make(17410, 16,
                "Configuration option " + quoted(name) + " is not unique: give more of its name.");
}

SimError statementTooLong(long long seconds) {
    // seconds goes in through to_string: 30 reads "ran longer than 30 seconds and was cancelled".
    return make(3618, 16,
                "The statement ran longer than " + std::to_string(seconds) +
                    " seconds and was cancelled: narrow it with a where clause.");
}

SimError resultTooLarge(std::size_t rows) {
    return make(3619, 16,
                "The result would hold more than " + std::to_string(rows) +
                    " rows and was cancelled: narrow the statement with a where clause.");
}

SimError valueTooLarge(int bytes) {
    return make(3620, 16,
                "A value of the statement would grow past " + std::to_string(bytes) +
                    " bytes and the statement was cancelled.");
}

SimError internalFailure(std::string_view what) {
    return make(4007, 16, "The simulated server failed: " + std::string(what));
}

SimError temporaryDirectoryUnusable(std::string_view path, std::string_view reason) {
    // reason sits between the quoted path and the comma, so it reads as a predicate: /tmp with "is
    // not writable" gives "The temporary directory '/tmp' is not writable, and no private
    // directory...".
    return make(4008, 16,
                "The temporary directory " + quoted(path) + " " + std::string(reason) +
                    ", and no private directory can be made beside it.");
}

} // namespace sim::errors
