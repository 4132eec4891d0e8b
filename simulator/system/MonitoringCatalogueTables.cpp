/*
 * Returns the entries describing the monitoring catalogue, one of the families that allFamilies
 * merges and sorts by name. alwaysReadable lets these three tables be read whatever the monitoring
 * switches say. Each column's letter decides its server type through serverTypeOf and its role
 * through columnRole.
 */
#include "simulator/system/TableFamilies.h"

// The monitoring catalogue itself: which tables there are and their columns and parameters.

namespace sim {

std::vector<MonTableDef> monitoringCatalogueTables() {
    // The trailing empty braces leave requiredParameters empty, and pipe keeps its default of
    // false. Columns ending in ID, and Precision, Scale, Length, Indicators and Size, count as
    // steady by their names.
    return {
        {"monTableColumns",
         "Every column of every monitoring table.",
         {{"TableID", 'I', "Table id"},
          {"ColumnID", 'I', "Column position"},
          {"TypeID", 'I', "Type id"},
          {"Precision", 'I', "Precision"},
          {"Scale", 'I', "Scale"},
          {"Length", 'I', "Length in bytes"},
          {"Indicators", 'I', "Flags"},
          {"TableName", 'S', "Table name"},
          {"ColumnName", 'S', "Column name"},
          {"TypeName", 'S', "Type name"},
          {"Description", 'S', "What the column holds"}},
         {}},
        {"monTableParameters",
         "Parameters a monitoring table accepts in its where clause.",
         {{"TableID", 'I', "Table id"},
          {"ParameterID", 'I', "Parameter position"},
          {"TypeID", 'I', "Type id"},
          {"Precision", 'I', "Precision"},
          {"Scale", 'I', "Scale"},
          {"Length", 'I', "Length in bytes"},
          {"TableName", 'S', "Table name"},
          {"ParameterName", 'S', "Parameter name"},
          {"TypeName", 'S', "Type name"},
          {"Description", 'S', "What the parameter selects"}},
         {}},
        {"monTables",
         "Every monitoring table with its description.",
         {{"TableID", 'I', "Table id"},
          {"Columns", 'I', "Number of columns"},
          {"Parameters", 'I', "Number of parameters"},
          {"Indicators", 'I', "Flags: bit 0 set for a table that keeps history"},
          {"Size", 'I', "Bytes of one row"},
          {"TableName", 'S', "Table name"},
          {"Description", 'S', "What the table holds"}},
         {}},
    };
}

} // namespace sim
