/*
 * Parses the data-changing and table-defining statements: INSERT, UPDATE, DELETE, CREATE TABLE and
 * DROP TABLE. Each entry point is called with its keyword still next, consumes that keyword itself
 * and then reads the rest from the shared token cursor. Constructs outside the supported subset
 * are refused with errors::unsupported.
 */
#include "simulator/sql/StatementParser.h"

#include "simulator/base/NameFolding.h"
#include "simulator/base/ServerErrors.h"

namespace sim {

using ast::Expr;
using ast::ExprPtr;
using Kind = ast::Expr::Kind;

ast::Insert StatementParser::parseInsert() {
    next();
    // INTO is optional, so "insert t values (1)" and "insert into t values (1)" take the same
    // path.
    acceptWord("into");
    ast::Insert insert;
    insert.table = parseObjectName();
    if (acceptSymbol("(")) {
        do {
            insert.columns.push_back(expectName());
        } while (acceptSymbol(","));
        expectSymbol(")");
    }
    // A SELECT source is read as a full query, and its height is checked against the limit;
    // otherwise exactly one parenthesized VALUES row is read.
    if (peek().isWord("select")) {
        insert.source = parseQuery();
        checkHeight(insert.source->height);
        return insert;
    }
    expectWord("values");
    expectSymbol("(");
    do {
        insert.values.push_back(parseExpression());
    } while (acceptSymbol(","));
    expectSymbol(")");
    return insert;
}

ast::Update StatementParser::parseUpdate() {
    next();
    ast::Update update;
    update.table = parseObjectName();
    expectWord("set");
    do {
        ast::Assignment assignment;
        // An @variable target in SET is refused before expectName sees it.
        if (peek().kind == TokenKind::Variable)
            throw errors::unsupported("local variables");
        assignment.column = expectName();
        expectSymbol("=");
        assignment.value = parseExpression();
        update.assignments.push_back(std::move(assignment));
    } while (acceptSymbol(","));
    if (peek().isWord("from"))
        throw errors::unsupported("UPDATE with a FROM clause");
    if (acceptWord("where"))
        update.where = parseExpression();
    return update;
}

ast::Delete StatementParser::parseDelete() {
    next();
    // The first FROM is optional; a second one, as in "delete from t from t join u", is refused.
    acceptWord("from");
    ast::Delete erase;
    erase.table = parseObjectName();
    if (peek().isWord("from"))
        throw errors::unsupported("DELETE with a FROM clause");
    if (acceptWord("where"))
        erase.where = parseExpression();
    return erase;
}

ast::CreateTable StatementParser::parseCreateTable() {
    next();
    // Only CREATE TABLE is handled; any other word after CREATE is named, upper-cased, in the
    // refusal.
    if (!peek().isWord("table"))
        throw errors::unsupported("CREATE " + upperAscii(peek().text));
    next();
    ast::CreateTable create;
    create.table = parseObjectName();
    expectSymbol("(");
    do {
        create.columns.push_back(parseColumnDefinition());
    } while (acceptSymbol(","));
    expectSymbol(")");
    return create;
}

ast::ColumnDefinition StatementParser::parseColumnDefinition() {
    // Table-level constraints are recognized by their leading word and refused before any column
    // name is read.
    if (peek().isWord("constraint") || peek().isWord("primary") || peek().isWord("unique") ||
        peek().isWord("foreign") || peek().isWord("check"))
        throw errors::unsupported("table constraints");
    ast::ColumnDefinition column;
    column.name = expectName();
    column.type = parseTypeName();
    // At most one of NULL or NOT NULL is read; only an explicit NULL sets nullable.
    if (acceptWord("null")) {
        column.nullable = true;
    } else if (acceptWord("not")) {
        expectWord("null");
    } else if (peek().isWord("identity")) {
        throw errors::unsupported("identity columns");
    }
    // Any further word that isReserved rejects is refused as a default or constraint; a comma,
    // parenthesis or reserved word ends the definition.
    if (peek().kind == TokenKind::Word && !isReserved(peek()))
        throw errors::unsupported("column defaults and constraints");
    return column;
}

ast::DropTable StatementParser::parseDropTable() {
    next();
    if (!peek().isWord("table"))
        throw errors::unsupported("DROP " + upperAscii(peek().text));
    next();
    return ast::DropTable{parseObjectName()};
}

} // namespace sim
