/*
 * Declares the engine's error factories, defined in EngineErrors.cpp, each returning a ready
 * SimError built through errors::make with a fixed number, severity and wording filled only from
 * its arguments. They keep no state, so they may be called in any order and the same arguments
 * always give the same message.
 */
#pragma once

// Errors raised by the engine itself (state file, monitoring switches,
// configuration, process commands), next to the language errors of ServerErrors.h.

#include "simulator/base/SimValues.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sim::errors {

SimError badDataSource(std::string_view dataSource);
SimError stateFileUnusable(std::string_view path, std::string_view reason);
SimError stateFileLocked(std::string_view path);
SimError stateFileReadOnly(std::string_view path);
// parameters may hold several option names; all of them are listed, quoted and comma-separated, in
// one message.
SimError monitoringDisabled(std::string_view table, const std::vector<std::string>& parameters);
SimError configurationOptionUnknown(std::string_view name);
SimError configurationValueOutOfRange(std::string_view name, std::int64_t value,
                                      std::int64_t minimum, std::int64_t maximum);
SimError configurationValueNotNumber(std::string_view value);
SimError killUnknownProcess(std::int64_t spid);
SimError killOwnProcess();
SimError killSystemProcess();
SimError processNotActive(std::int64_t spid);
SimError undeclaredVariable(std::string_view name);
SimError createNotAllowed(std::string_view database);
SimError loginExists(std::string_view login);
SimError loginNameEmpty();
SimError sessionKilled();
SimError tooManyArguments(std::string_view procedure);
// parameter is passed without its at sign, which the message adds in front.
SimError unknownParameter(std::string_view procedure, std::string_view parameter);
SimError configurationOptionNotUnique(std::string_view name);
SimError statementTooLong(long long seconds);
SimError resultTooLarge(std::size_t rows);
SimError valueTooLarge(int bytes);
SimError internalFailure(std::string_view what);
SimError temporaryDirectoryUnusable(std::string_view path, std::string_view reason);

} // namespace sim::errors
