/*
 * Parses the command statements: EXECUTE with its arguments, KILL, DBCC, USE, SET and the
 * transaction words. Each function reads through the shared token cursor and stops at the first
 * token it does not consume. The unsupported forms it detects raise an unsupported error.
 */
#include "simulator/sql/StatementParser.h"

#include "simulator/base/NameFolding.h"
#include "simulator/base/ServerErrors.h"

namespace sim {

using ast::Expr;
using ast::ExprPtr;
using Kind = ast::Expr::Kind;

ast::Execute StatementParser::parseExecute() {
    if (peek().kind == TokenKind::Variable)
        throw errors::unsupported("procedure return status variables");
    ast::Execute execute;
    execute.procedure = parseObjectName();
    // There are no arguments when the batch ends, a ";" follows, or the next token starts another
    // statement, so "exec p select 1" runs p with no arguments.
    const auto argumentFollows = [this] {
        const Token& token = peek();
        return token.kind != TokenKind::End && !token.isSymbol(";") && !startsStatement(token);
    };
    if (!argumentFollows())
        return execute;
    do {
        execute.arguments.push_back(parseProcedureArgument());
    } while (acceptSymbol(","));
    return execute;
}

ast::ProcedureArgument StatementParser::parseProcedureArgument() {
    ast::ProcedureArgument argument;
    if (peek().kind == TokenKind::Variable) {
        // A variable is allowed only as a parameter name followed by "="; the two next() calls
        // consume the name and the "=".
        if (!peek(1).isSymbol("="))
            throw errors::unsupported("local variables");
        argument.name = next().text;
        next();
    }
    auto value = std::make_unique<Expr>();
    const Token& token = peek();
    if (token.isWord("null")) {
        value->kind = Kind::Null;
    } else if (token.kind == TokenKind::String || isName(token)) {
        value->kind = Kind::String;
        value->text = token.text;
    } else if (isNumber(token) ||
               ((token.isSymbol("-") || token.isSymbol("+")) && isNumber(peek(1)))) {
        // A signed number stays one literal, so the procedure reads its value directly.
        const std::string sign = token.isSymbol("-") ? "-" : "";
        // A leading sign is consumed and only "-" is kept, so "+5" gives the Integer 5 and "- 2.5"
        // gives the Real -2.5.
        if (!isNumber(token))
            next();
        value->kind = peek().kind == TokenKind::Integer ? Kind::Integer : Kind::Real;
        value->text = sign + peek().text;
    } else if (token.kind == TokenKind::Variable) {
        throw errors::unsupported("local variables");
    } else {
        fail();
    }
    // Consumes the value token itself; for a signed number the sign was consumed earlier.
    next();
    argument.value = std::move(value);
    return argument;
}

ast::Kill StatementParser::parseKill() {
    next();
    ast::Kill kill{expectInteger()};
    if (peek().isWord("with"))
        throw errors::unsupported("KILL WITH options");
    return kill;
}

ast::Dbcc StatementParser::parseDbcc() {
    next();
    ast::Dbcc dbcc;
    if (peek().kind != TokenKind::Word)
        fail();
    dbcc.command = lowerAscii(next().text);
    // The parentheses are optional and may be empty, so "dbcc x" and "dbcc x()" both give no
    // arguments.
    if (acceptSymbol("(")) {
        if (!acceptSymbol(")")) {
            do {
                dbcc.arguments.push_back(parseExpression());
            } while (acceptSymbol(","));
            expectSymbol(")");
        }
    }
    return dbcc;
}

ast::Use StatementParser::parseUse() {
    next();
    return ast::Use{expectName()};
}

ast::Set StatementParser::parseSet() {
    next();
    if (peek().kind == TokenKind::Variable)
        throw errors::unsupported("local variables");
    ast::Set set;
    for (;;) {
        const Token& token = peek();
        if (token.isSymbol(",")) {
            next();
            continue;
        }
        // Words, integers and strings are collected in lower case and commas are skipped.
        // Collection stops at any other token or at a word that starts a statement. For example
        // "set rowcount 10" gives the words rowcount and 10.
        const bool word = token.kind == TokenKind::Word && !startsStatement(token);
        if (!word && token.kind != TokenKind::Integer && token.kind != TokenKind::String)
            break;
        set.words.push_back(lowerAscii(next().text));
    }
    if (set.words.empty())
        fail();
    return set;
}

ast::Transaction StatementParser::parseTransaction() {
    ast::Transaction transaction{lowerAscii(next().text)};
    // WORK is accepted only after commit or rollback. BEGIN needs TRAN or TRANSACTION, so a bare
    // begin is refused as a block.
    const bool named = acceptWord("tran") || acceptWord("transaction") ||
                       (transaction.word != "begin" && acceptWord("work"));
    if (transaction.word == "begin" && !named)
        throw errors::unsupported("BEGIN...END blocks");
    // An optional transaction name after tran, transaction or work is skipped, not kept.
    if (named && isName(peek()) && !startsStatement(peek()))
        next();
    return transaction;
}

} // namespace sim
