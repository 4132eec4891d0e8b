#pragma once

// The monitoring tables by family, each family's definitions in a file of its
// own; monitoringTables() puts them together.

#include "simulator/system/Catalogue.h"

#include <initializer_list>
#include <vector>

namespace sim {

// The columns that name a session, and those that name an object, which many tables start with.
const std::vector<ColumnDef>& sessionKeys();
const std::vector<ColumnDef>& objectKeys();
// What a statement used, as the statement tables report it, running or finished.
const std::vector<ColumnDef>& statementCounters();

// The columns of the parts one after the other.
std::vector<ColumnDef> joined(std::initializer_list<std::vector<ColumnDef>> parts);

std::vector<MonTableDef> cacheTables();
std::vector<MonTableDef> sessionTables();
std::vector<MonTableDef> historyTables();
std::vector<MonTableDef> objectTables();
std::vector<MonTableDef> serverTables();
std::vector<MonTableDef> monitoringCatalogueTables();

} // namespace sim
