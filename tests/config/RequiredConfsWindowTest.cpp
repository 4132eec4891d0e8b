/*
 * Checks that the requirement list is filled when the window opens and that ShowRequiredConfs
 * writes stConfRequired only while bLoggedIn is set, matching the table name with its case.
 */
#include "ConfigWindowFixture.h"

#include "config/MonRequirements.h"

TEST_F(ConfigWindowTest, TheRequirementsAreReadyAtCreationAndShownOnlyOnceConnected) {
    TfmBrindle& w = open();
    EXPECT_EQ(slMonRequirements.Lines, config::monRequirementLines());
    w.stConfRequired->setText("earlier");
    w.ShowRequiredConfs("monDeadLock");
    // Not logged in, the label keeps its earlier text.
    EXPECT_EQ(w.stConfRequired->text(), "earlier");

    w.bLoggedIn = true;
    w.ShowRequiredConfs("monDeadLock");
    EXPECT_EQ(w.stConfRequired->text(),
              "Required Confs: deadlock pipe active; deadlock pipe max messages");
    w.ShowRequiredConfs("mondeadlock");
    EXPECT_EQ(w.stConfRequired->text(), "Required Confs: ");

    // A second window starts from the same 55 lines, not twice as many.
    window.reset();
    open();
    EXPECT_EQ(slMonRequirements.Count(), 55);
}
