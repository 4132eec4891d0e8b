/*
 * Holds the fixed list of monitoring-table requirements and two lookups over it.
 * monRequirementLines builds the list once and returns the same list on every call.
 * requiredConfsText gathers every parameter listed under one table, and needsNoConfiguration asks
 * whether that table is marked None. The two lookups take different list types: a QStringList
 * matched by prefix, and a toolkit::StringList searched for one whole line.
 */
#include "config/MonRequirements.h"

#include "platform/toolkit/StringList.h"

namespace config {

const QStringList& monRequirementLines() {
    // A function-local static is built on the first call only (C++11 makes that initialisation
    // thread-safe) and lives until exit, so handing out a reference is sound. A table needing
    // several parameters repeats its key: monSysStatement has four lines.
    static const QStringList lines{
        QStringLiteral("monCachePool=None"),
        QStringLiteral("monCachedObject=None"),
        QStringLiteral("monCachedProcedures=None"),
        QStringLiteral("monCachedStatement=enable stmt cache monitoring"),
        QStringLiteral("monDataCache=None"),
        QStringLiteral("monDeadLock=deadlock pipe active"),
        QStringLiteral("monDeadLock=deadlock pipe max messages"),
        QStringLiteral("monDeviceIO=None"),
        QStringLiteral("monEngine=None"),
        QStringLiteral("monErrorLog=errorlog pipe active"),
        QStringLiteral("monErrorLog=errorlog pipe max messages"),
        QStringLiteral("monIOQueue=None"),
        QStringLiteral("monLicense=None"),
        QStringLiteral("monLocks=None"),
        QStringLiteral("monNetworkIO=None"),
        QStringLiteral("monOpenDatabases=None"),
        QStringLiteral("monOpenObjectActivity=per object statistics active"),
        QStringLiteral("monOpenPartitionActivity=per object statistics active"),
        QStringLiteral("monPCIBridge=None"),
        QStringLiteral("monPCIEngine=None"),
        QStringLiteral("monPCISlots=None"),
        QStringLiteral("monProcedureCache=None"),
        QStringLiteral("monProcedureCacheMemoryUsage=None"),
        QStringLiteral("monProcedureCacheModuleUsage=None"),
        QStringLiteral("monProcess=None"),
        QStringLiteral("monProcessActivity=per object statistics active"),
        QStringLiteral("monProcessLookup=None"),
        QStringLiteral("monProcessNetIO=None"),
        QStringLiteral("monProcessObject=per object statistics active"),
        QStringLiteral("monProcessProcedures=None"),
        QStringLiteral("monProcessSQLText=SQL batch capture"),
        QStringLiteral("monProcessStatement=statement statistics active"),
        QStringLiteral("monProcessStatement=per object statistics active"),
        QStringLiteral("monProcessWaits=wait event timing"),
        QStringLiteral("monProcessWaits=process wait events"),
        QStringLiteral("monProcessWorkerThread=None"),
        QStringLiteral("monSQLRepActivity=per object statistics active"),
        QStringLiteral("monSQLRepMisses=per object statistics active"),
        QStringLiteral("monState=None"),
        QStringLiteral("monStatementCache=enable stmt cache monitoring"),
        QStringLiteral("monSysPlanText=plan text pipe max messages"),
        QStringLiteral("monSysPlanText=plan text pipe active"),
        QStringLiteral("monSysSQLText=sql text pipe max messages"),
        QStringLiteral("monSysSQLText=sql text pipe active"),
        QStringLiteral("monSysStatement=statement statistics active"),
        QStringLiteral("monSysStatement=statement pipe max messages"),
        QStringLiteral("monSysStatement=statement pipe active"),
        QStringLiteral("monSysStatement=per object statistics active"),
        QStringLiteral("monSysWaits=wait event timing"),
        QStringLiteral("monSysWorkerThread=None"),
        QStringLiteral("monTableColumns=None"),
        QStringLiteral("monTableParameters=None"),
        QStringLiteral("monTables=None"),
        QStringLiteral("monWaitClassInfo=None"),
        QStringLiteral("monWaitEventInfo=None"),
    };
    return lines;
}

QString requiredConfsText(const QStringList& requirements, const QString& tableName) {
    // The '=' belongs to the key, so a table whose name starts another's does not match it:
    // "monProcess=" does not match "monProcessWaits=wait event timing".
    const QString key = tableName + u'=';
    QStringList parameters;
    // Matching lines keep their list order, so monProcessWaits gives "Required Confs: wait event
    // timing; process wait events". A table marked None gives "Required Confs: None", and a table
    // not in the list leaves only the label.
    for (const QString& line : requirements)
        if (line.startsWith(key, Qt::CaseSensitive))
            parameters.append(line.mid(key.size()));
    return QStringLiteral("Required Confs: ") + parameters.join(QStringLiteral("; "));
}

bool needsNoConfiguration(const toolkit::StringList& requirements, const QString& tableName) {
    // Only the whole line "<table>=None" counts, so a table that lists real parameters gives
    // false, as does a table the list lacks.
    return requirements.IndexOf(tableName + QStringLiteral("=None")) >= 0;
}

} // namespace config
