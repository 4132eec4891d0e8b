// The catalogue read through unixODBC and FreeTDS from the simulated server's
// TDS listener must be the catalogue the program reads from the same server
// file in its own process: every table with its flag, description and state,
// the column names with their counts, and a table's columns.

#include "tests/support/CatalogueWindowFixture.h"
#include "tests/support/OdbcSandbox.h"

namespace {

struct Catalogue {
    QStringList tables;
    QStringList columnNames;
    QStringList tableColumns;
};

class CatalogueOverTheWire : public CatalogueWindowTest {
protected:
    void SetUp() override {
        // The sandbox makes its own directory current on first use; the window works in the test's.
        dbtest::wireServerPort();
        CatalogueWindowTest::SetUp();
    }

    // A fresh window connected to `server`, which loads the catalogue, then a table's columns.
    Catalogue loadFrom(const QString& server, bool aseProvider) {
        TfmBrindle& w = open();
        w.cbOLEDB->setChecked(aseProvider);
        w.cbDb->setEditText(server);
        w.btOk->click();
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
        EXPECT_EQ(w.PanelText(1), "Finished Loading Monitoring Tables");
        Catalogue catalogue{rowTexts(monTables()), rowTexts(allCols()), {}};
        doubleClickRow(w.sgMonTables, monTableRow("monProcessActivity"));
        catalogue.tableColumns = rowTexts(monColumns());
        return catalogue;
    }
};

} // namespace

TEST_F(CatalogueOverTheWire, TheCatalogueArrivesAsTheServerFileHoldsIt) {
    const QString serverFile = dbtest::odbcSandboxDirectory() + "/wire.asesim";
    const Catalogue inProcess = loadFrom("sim:" + serverFile, false);
    const Catalogue wire = loadFrom(dbtest::wireServer, true);

    EXPECT_EQ(columnCells(monTables(), 0), simulatedTables());
    EXPECT_EQ(wire.tables, inProcess.tables);
    EXPECT_EQ(wire.columnNames, inProcess.columnNames);
    ASSERT_GT(wire.tableColumns.size(), 2);
    EXPECT_EQ(wire.tableColumns, inProcess.tableColumns);
    EXPECT_FALSE(window->qryDynamic.Active());
}
