/*
 * Drives the parse of a whole batch and sends each statement to the member that reads its kind.
 * run records each statement's line, offset and end position, and after each statement it requires
 * either the end of input or a word that starts the next one. parseStatement chooses by the
 * lower-cased leading keyword. A bare procedure name is accepted only as the batch's first
 * statement. Nesting limits recursion depth through the depth_ counter shared by the expression
 * parsers.
 */
#include "simulator/sql/StatementParser.h"

#include "simulator/base/NameFolding.h"
#include "simulator/base/ServerErrors.h"

namespace sim {

using ast::Expr;
using ast::ExprPtr;
using Kind = ast::Expr::Kind;

StatementParser::StatementParser(std::string_view batch, bool quotedIdentifiers)
    : TokenCursor(batch, quotedIdentifiers) {}

// Counting up before the comparison means level 101 is the first one refused.
StatementParser::Nesting::Nesting(int& depth) : depth_(depth) {
    if (++depth_ > kMaxNesting)
        throw errors::tooComplex();
}

// Runs when the parsing call that made this guard returns or throws, so depth_ always matches the
// calls still in progress.
StatementParser::Nesting::~Nesting() {
    --depth_;
}

std::vector<ast::Statement> StatementParser::run() {
    std::vector<ast::Statement> statements;
    skipSeparators();
    while (peek().kind != TokenKind::End) {
        const Token& first = peek();
        ast::Statement statement;
        statement.line = first.line;
        statement.offset = first.offset;
        // The first statement is the only one that may call a procedure without EXEC.
        statement.body = parseStatement(statements.empty());
        // The end position is that of the last token consumed, excluding the separators skipped
        // afterwards.
        statement.end = tokens_[pos_ - 1].end;
        statements.push_back(std::move(statement));
        skipSeparators();
        // Two statements may share a line, but text left over after a statement must begin a new
        // one; for example, a stray ")" fails here.
        if (peek().kind != TokenKind::End && !startsStatement(peek()))
            fail();
    }
    return statements;
}

ast::StatementBody StatementParser::parseStatement(bool firstInBatch) {
    const Token& word = peek();
    if (word.kind != TokenKind::Word)
        fail();
    if (isRefusedStatement(word))
        throw errors::unsupported("the " + upperAscii(word.text) + " statement");
    const std::string keyword = lowerAscii(word.text);
    if (keyword == "select")
        return parseSelectStatement();
    if (keyword == "insert")
        return parseInsert();
    if (keyword == "update")
        return parseUpdate();
    if (keyword == "delete")
        return parseDelete();
    if (keyword == "create")
        return parseCreateTable();
    if (keyword == "drop")
        return parseDropTable();
    if (keyword == "exec" || keyword == "execute") {
        // EXEC is consumed here because parseExecute starts at the procedure name; this lets the
        // bare-name form below share it.
        next();
        return parseExecute();
    }
    if (keyword == "kill")
        return parseKill();
    if (keyword == "dbcc")
        return parseDbcc();
    if (keyword == "use")
        return parseUse();
    if (keyword == "set")
        return parseSet();
    if (keyword == "print") {
        next();
        return ast::Print{parseExpression()};
    }
    if (keyword == "begin" || keyword == "commit" || keyword == "rollback")
        return parseTransaction();
    // As on the server, only the first statement of a batch may call a
    // procedure without "exec".
    if (firstInBatch && isName(word))
        return parseExecute();
    fail();
}

} // namespace sim
