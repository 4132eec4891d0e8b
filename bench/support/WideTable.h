#pragma once

// A result shaped like a wide monitoring table, for the benchmarks that fetch
// one: tempdb..wide in a simulated server's state file, an int key c1, then
// ints and short texts in turn.

#include <string>

namespace bench {

// Creates the file if needed and fills the table with `rows` rows of `columns` columns.
void fillWideTable(const std::string& stateFile, int rows, int columns);

} // namespace bench
