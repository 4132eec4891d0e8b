// Plan and stack on the road a real server is reached by: the window connected
// through unixODBC and FreeTDS to the simulated server's TDS listener, and the
// actions running FreeTDS's own fisql with their script against the same server.

#include "tests/support/ExecWindowFixture.h"
#include "tests/support/OdbcSandbox.h"

#include <QAction>
#include <QComboBox>

namespace {

class FisqlProcessActions : public ExecWindowTest {
protected:
    void SetUp() override {
        // The sandbox makes its own directory current on first use; the window works in the test's.
        dbtest::wireServerPort();
        ExecWindowTest::SetUp();
        // Which client runs is chosen from the environment: none of these may pick another.
        for (const char* name : {"FARROWDALE_ISQL", "SYBASE", "SYBASE_OCS"}) {
            saved_.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
            qunsetenv(name);
        }
    }
    void TearDown() override {
        for (const Saved& variable : saved_)
            if (variable.set)
                qputenv(variable.name, variable.value);
        ExecWindowTest::TearDown();
    }

    // Connected with the ASE provider's string, as a user reaches a real server.
    TfmBrindle& connectedOverTheWire() {
        TfmBrindle& w = open();
        w.cbOLEDB->setChecked(true);
        w.cbDb->setEditText(dbtest::wireServer);
        w.btOk->click();
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
        w.tbTabStrip->setCurrentIndex(2);
        return w;
    }
    // The window's own session, picked from the results grid as a user picks a process.
    QString pickOwnSession() {
        execute("select @@spid SPID");
        grid().SetCurrent(0, 1);
        QTest::mouseClick(window->sgSQL->viewport(), Qt::RightButton);
        return grid().Cells(0, 1);
    }
    QString shown() const { return window->meOneByOne->toPlainText(); }

private:
    struct Saved {
        const char* name;
        bool set;
        QByteArray value;
    };
    QList<Saved> saved_;
};

} // namespace

TEST_F(FisqlProcessActions, TheStackOfASessionComesBackThroughFisql) {
    TfmBrindle& w = connectedOverTheWire();
    const QString spid = pickOwnSession();
    ASSERT_EQ(w.PanelText(3), spid + u'@' + dbtest::wireServer);

    w.ShowStack1->trigger();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    EXPECT_TRUE(w.meOneByOne->isVisible());
    EXPECT_TRUE(shown().contains("Begin stack trace of spid " + spid)) << shown().toStdString();
    EXPECT_FALSE(shown().contains("Msg ")) << shown().toStdString();
}

TEST_F(FisqlProcessActions, ThePlanOfASessionComesBackThroughFisql) {
    TfmBrindle& w = connectedOverTheWire();
    pickOwnSession();
    w.meOneByOne->setPlainText("earlier output");

    w.ShowPlan1->trigger();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    EXPECT_TRUE(w.meOneByOne->isVisible());
    EXPECT_FALSE(shown().contains("earlier output"));
    EXPECT_FALSE(shown().contains("Msg ")) << shown().toStdString();
    EXPECT_TRUE(shown().contains("(return status = 0)")) << shown().toStdString();
}

// A process the server does not have: fisql prints the server's error, and the
// window shows that output as it is, with no error box of its own.
TEST_F(FisqlProcessActions, AProcessTheServerDoesNotHaveShowsTheServersAnswer) {
    TfmBrindle& w = connectedOverTheWire();
    w.sSPID = "31999";
    w.ShowStack1Click();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    EXPECT_TRUE(w.meOneByOne->isVisible());
    EXPECT_FALSE(shown().contains("Begin stack trace")) << shown().toStdString();
    EXPECT_TRUE(shown().contains("Msg 18086")) << shown().toStdString();
    EXPECT_TRUE(shown().contains("The server process id 31999 is not an active process."))
        << shown().toStdString();
}
