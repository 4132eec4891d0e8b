#include "collect/SampleQuery.h"

#include "exec/ResultPlacement.h"
#include "platform/db/Ado.h"
#include "platform/toolkit/StringGrid.h"

namespace collect {

int runSample(db::AdoQuery& query, const QStringList& statementLines, toolkit::StringGrid& grid,
              toolkit::Pump& pump) {
    query.Close();
    query.ClearSQL();
    query.AddSQL(QStringLiteral("/**/"));
    for (const QString& line : statementLines)
        query.AddSQL(line);
    query.Open();
    const int row = exec::prepareAppend(grid, query.FieldCount());
    // Nothing stops a sample half way: a stop request waits for its end.
    const exec::PlacementHooks hooks{[] { return false; }, [](const QString&) {}};
    QStringList fieldNames;
    exec::placeResult(query, grid, row, true, fieldNames, pump, hooks);
    query.Close();
    // Each data row grew the grid by one.
    return grid.RowCount() - 1;
}

} // namespace collect
