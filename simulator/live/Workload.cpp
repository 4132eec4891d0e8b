/*
 * Holds the simulation's fixed tables: the statements user sessions run, their login profiles, the
 * user tables, those tables' nonclustered indexes and the server's databases. Each table is built
 * once, as a function-local static on its first call, and is returned by reference. The lookups
 * link the tables by name: workItem cycles through the statements, objectOf and indexIdOf find a
 * statement's table and index, and databaseId turns a database name into its id.
 */
#include "simulator/live/Workload.h"

#include "simulator/base/NameFolding.h"

namespace sim {

const std::vector<WorkItem>& workload() {
    // Every field is a view of a string literal, so the returned references and views stay valid
    // for the whole run.
    static const std::vector<WorkItem> items = {
        {"SELECT", "select OrderID, Total from orders where CustomerID = @cust", "sales", "orders",
         "orders_cust", ""},
        {"UPDATE", "update stock set OnHand = OnHand - @qty where ItemID = @item", "sales", "stock",
         "stock_pk", ""},
        {"INSERT", "insert into order_lines values (@order, @line, @item, @qty, @price)", "sales",
         "order_lines", "", ""},
        {"EXECUTE", "exec sales..close_day @day", "sales", "invoices", "invoices_day", "close_day"},
        {"SELECT",
         "select c.Name, sum(i.Amount) from customers c, invoices i where "
         "c.CustomerID = i.CustomerID group by c.Name",
         "sales", "invoices", "", ""},
        {"DELETE", "delete from audit_trail where Stamp < dateadd(dd, -30, getdate())", "sales",
         "audit_trail", "audit_stamp", ""},
        {"SELECT", "select * from customers where Name like @name", "sales", "customers", "", ""},
        {"EXECUTE", "exec hr..pay_run @period", "hr", "payslips", "payslips_pk", "pay_run"},
    };
    return items;
}

const WorkItem& workItem(std::size_t index) {
    // The index is taken modulo the statement count, so callers can count upward without bound:
    // with eight statements, index 9 gives the second one.
    return workload()[index % workload().size()];
}

const std::vector<UserProfile>& userProfiles() {
    static const std::vector<UserProfile> profiles = {
        {"webshop", "shop_server", "web01"},   {"webshop", "shop_server", "web02"},
        {"clerk", "OrderDesk", "ws-0142"},     {"reports", "ReportRunner", "bi01"},
        {"batch", "nightly_close", "batch01"}, {"hr_app", "PayrollClient", "ws-0077"},
    };
    return profiles;
}

const std::vector<UserObject>& userObjects() {
    static const std::vector<UserObject> objects = {
        {"sales", "orders", 576002052, 5},   {"sales", "order_lines", 592002109, 5},
        {"sales", "stock", 608002166, 5},    {"sales", "customers", 624002223, 5},
        {"sales", "invoices", 640002280, 5}, {"sales", "audit_trail", 656002337, 5},
        {"hr", "payslips", 704002508, 6},    {"master", "sysconfigures", 3, 1},
    };
    return objects;
}

const UserObject& objectOf(const WorkItem& item) {
    // Matches on the table name alone, not the database, and the first entry with that name wins.
    for (const UserObject& object : userObjects())
        if (object.table == item.table)
            return object;
    // A statement naming no listed table falls back to the first entry, sales.orders, instead of
    // failing.
    return userObjects().front();
}

const std::vector<UserIndex>& userIndexes() {
    static const std::vector<UserIndex> indexes = {
        {"orders", "orders_pk", 2},           {"orders", "orders_cust", 3},
        {"order_lines", "order_lines_pk", 2}, {"stock", "stock_pk", 2},
        {"customers", "customers_pk", 2},     {"customers", "customers_name", 3},
        {"invoices", "invoices_pk", 2},       {"invoices", "invoices_day", 3},
        {"audit_trail", "audit_stamp", 2},    {"payslips", "payslips_pk", 2},
    };
    return indexes;
}

int indexIdOf(const WorkItem& item) {
    // Both table and index name must match, so a statement with an empty index finds no entry,
    // because no listed index has an empty name.
    for (const UserIndex& index : userIndexes())
        if (index.table == item.table && index.name == item.index)
            return index.indexId;
    // 0 is the number of the table's data itself, and it covers table scans and unknown index
    // names alike.
    return 0;
}

const std::vector<DatabaseInfo>& databases() {
    static const std::vector<DatabaseInfo> list = {
        {"master", 1},
        {"tempdb", 2},
        {"model", 3},
        {"sybsystemdb", 31513},
        {"sybsystemprocs", 31514},
        {"sales", 5},
        {"hr", 6},
    };
    return list;
}

int databaseId(std::string_view name) {
    // Compared ignoring letter case, so "SALES" and "sales" both give 5.
    for (const DatabaseInfo& database : databases())
        if (equalsIgnoreCase(database.name, name))
            return database.id;
    return 0;
}

} // namespace sim
