/*
 * Checks the monitoring requirement table and its two lookups. monRequirementLines gives
 * table=configuration pairs, requiredConfsText joins the configurations listed for one table, and
 * needsNoConfiguration asks whether a table's line says None. The lookups treat letter case
 * differently: requiredConfsText matches the table exactly, while needsNoConfiguration ignores
 * case. A table that needs several configurations takes several consecutive lines, and that order
 * is part of what the tests fix.
 */
#include "config/MonRequirements.h"
#include "platform/toolkit/StringList.h"

#include <gtest/gtest.h>

using namespace config;

namespace {

// Wraps the lines in a toolkit::StringList, the form needsNoConfiguration takes.
toolkit::StringList requirementList() {
    toolkit::StringList list;
    list.Lines = monRequirementLines();
    return list;
}

} // namespace

TEST(MonRequirements, HoldsTheFiftyFiveLinesInOrder) {
    // The list is spelled out whole, so any reordering, addition or edit of a line fails here.
    const QStringList expected{
        "monCachePool=None",
        "monCachedObject=None",
        "monCachedProcedures=None",
        "monCachedStatement=enable stmt cache monitoring",
        "monDataCache=None",
        "monDeadLock=deadlock pipe active",
        "monDeadLock=deadlock pipe max messages",
        "monDeviceIO=None",
        "monEngine=None",
        "monErrorLog=errorlog pipe active",
        "monErrorLog=errorlog pipe max messages",
        "monIOQueue=None",
        "monLicense=None",
        "monLocks=None",
        "monNetworkIO=None",
        "monOpenDatabases=None",
        "monOpenObjectActivity=per object statistics active",
        "monOpenPartitionActivity=per object statistics active",
        "monPCIBridge=None",
        "monPCIEngine=None",
        "monPCISlots=None",
        "monProcedureCache=None",
        "monProcedureCacheMemoryUsage=None",
        "monProcedureCacheModuleUsage=None",
        "monProcess=None",
        "monProcessActivity=per object statistics active",
        "monProcessLookup=None",
        "monProcessNetIO=None",
        "monProcessObject=per object statistics active",
        "monProcessProcedures=None",
        "monProcessSQLText=SQL batch capture",
        "monProcessStatement=statement statistics active",
        "monProcessStatement=per object statistics active",
        "monProcessWaits=wait event timing",
        "monProcessWaits=process wait events",
        "monProcessWorkerThread=None",
        "monSQLRepActivity=per object statistics active",
        "monSQLRepMisses=per object statistics active",
        "monState=None",
        "monStatementCache=enable stmt cache monitoring",
        "monSysPlanText=plan text pipe max messages",
        "monSysPlanText=plan text pipe active",
        "monSysSQLText=sql text pipe max messages",
        "monSysSQLText=sql text pipe active",
        "monSysStatement=statement statistics active",
        "monSysStatement=statement pipe max messages",
        "monSysStatement=statement pipe active",
        "monSysStatement=per object statistics active",
        "monSysWaits=wait event timing",
        "monSysWorkerThread=None",
        "monTableColumns=None",
        "monTableParameters=None",
        "monTables=None",
        "monWaitClassInfo=None",
        "monWaitEventInfo=None",
    };
    // Guards the expected list itself, so the count of 55 it is meant to hold stays true.
    ASSERT_EQ(expected.size(), 55);
    EXPECT_EQ(monRequirementLines(), expected);
}

TEST(MonRequirements, RequiredConfsJoinTheTablesParametersInListOrder) {
    // Each case pairs a table key with the whole expected text. An unknown, prefix-only or empty
    // key yields the bare prefix, and None comes through as if it were a configuration name.
    const struct {
        QString table;
        QString text;
    } cases[] = {
        {"monCachePool", "Required Confs: None"},
        {"monDeadLock", "Required Confs: deadlock pipe active; deadlock pipe max messages"},
        {"monSysStatement", "Required Confs: statement statistics active; statement pipe max "
                            "messages; statement pipe active; per object statistics active"},
        {"monNoSuchTable", "Required Confs: "},
        // The key is matched with its case, and whole: no other table's lines leak in.
        {"MONCACHEPOOL", "Required Confs: "},
        {"monProcess", "Required Confs: None"},
        {"monSys", "Required Confs: "},
        {"", "Required Confs: "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(requiredConfsText(monRequirementLines(), c.table), c.text)
            << c.table.toStdString();
}

TEST(MonRequirements, TheNoneLookupIgnoresCaseAndTreatsUnknownTablesAsNeedingConfiguration) {
    const toolkit::StringList list = requirementList();
    EXPECT_TRUE(needsNoConfiguration(list, "monCachePool"));
    EXPECT_TRUE(needsNoConfiguration(list, "MONCACHEPOOL"));
    // An all-lower-case name still finds its None line.
    EXPECT_TRUE(needsNoConfiguration(list, "montables"));
    EXPECT_FALSE(needsNoConfiguration(list, "monDeadLock"));
    EXPECT_FALSE(needsNoConfiguration(list, "monsysstatement"));
    // An unknown table counts as needing configuration, not as needing none.
    EXPECT_FALSE(needsNoConfiguration(list, "monNoSuchTable"));
    // Whole lines only: a prefix of a table that needs nothing is not that table.
    EXPECT_FALSE(needsNoConfiguration(list, "monCache"));
}
