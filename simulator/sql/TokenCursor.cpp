/*
 * Classifies word tokens against fixed word lists and gives parsers a cursor over a batch's
 * tokens. The constructor tokenizes the whole batch up front. pos_ then indexes tokens_, whose
 * last element is always the End token that tokenize appends, so peek and next clamp to it and
 * never run off the vector. The accept methods move forward only on a match, the expect methods
 * turn a miss into fail(), and fail throws the server's syntax error naming the offending token.
 */
#include "simulator/sql/TokenCursor.h"

#include "simulator/base/NameFolding.h"
#include "simulator/base/ServerErrors.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace sim {

namespace {

// Words that end an expression or a list: never taken as an alias or a bare name.
constexpr std::array kReserved = {
    "add",      "all",      "alter",       "and",        "any",       "as",         "asc",
    "begin",    "between",  "break",       "by",         "case",      "checkpoint", "close",
    "commit",   "compute",  "continue",    "create",     "cross",     "dbcc",       "deallocate",
    "declare",  "delete",   "desc",        "distinct",   "drop",      "dump",       "else",
    "end",      "exec",     "execute",     "exists",     "fetch",     "for",        "from",
    "full",     "goto",     "grant",       "group",      "having",    "holdlock",   "if",
    "in",       "inner",    "insert",      "into",       "is",        "join",       "kill",
    "left",     "like",     "load",        "noholdlock", "not",       "null",       "on",
    "open",     "or",       "order",       "outer",      "plan",      "print",      "raiserror",
    "readpast", "readtext", "reconfigure", "return",     "revoke",    "right",      "rollback",
    "save",     "select",   "set",         "setuser",    "shared",    "shutdown",   "then",
    "top",      "truncate", "union",       "update",     "use",       "values",     "waitfor",
    "when",     "where",    "while",       "with",       "writetext",
};

// Statements of the language that this server refuses by name.
constexpr std::array kUnsupportedStatements = {
    "alter",     "break",    "checkpoint",  "close",  "continue",  "deallocate", "declare",
    "dump",      "fetch",    "goto",        "grant",  "if",        "load",       "open",
    "raiserror", "readtext", "reconfigure", "return", "revoke",    "save",       "setuser",
    "shutdown",  "truncate", "waitfor",     "while",  "writetext",
};

// Statement words handled here; with kUnsupportedStatements this decides where a statement may
// begin.
constexpr std::array kSupportedStatements = {
    "begin",  "commit", "create", "dbcc",     "delete", "drop", "exec",   "execute",
    "insert", "kill",   "print",  "rollback", "select", "set",  "update", "use",
};

// Linear scan ignoring letter case, so "SELECT", "Select" and "select" all match the entry
// "select".
template <std::size_t N>
bool contains(const std::array<const char*, N>& words, std::string_view word) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* candidate) { return equalsIgnoreCase(candidate, word); });
}

} // namespace

bool isReserved(const Token& token) {
    return token.kind == TokenKind::Word && contains(kReserved, token.text);
}

bool isRefusedStatement(const Token& token) {
    return token.kind == TokenKind::Word && contains(kUnsupportedStatements, token.text);
}

// A word on either statement list counts, so a refused statement still marks a boundary and can
// then be rejected by name.
bool startsStatement(const Token& token) {
    return token.kind == TokenKind::Word && (contains(kSupportedStatements, token.text) ||
                                             contains(kUnsupportedStatements, token.text));
}

TokenCursor::TokenCursor(std::string_view batch, bool quotedIdentifiers)
    : tokens_(tokenize(batch, quotedIdentifiers)) {}

// Any lookahead past the end gives the End token. For example, with tokens [select, 1, End] and
// pos_ 1, peek(5) clamps to index 2.
const Token& TokenCursor::peek(std::size_t ahead) const {
    return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
}

// The cursor stays on End once it gets there, so repeated next() calls keep returning End.
const Token& TokenCursor::next() {
    const Token& token = peek();
    if (pos_ < tokens_.size() - 1)
        ++pos_;
    return token;
}

// End is never a Word, so this cannot step past the last token.
bool TokenCursor::acceptWord(std::string_view word) {
    if (!peek().isWord(word))
        return false;
    ++pos_;
    return true;
}

bool TokenCursor::acceptSymbol(std::string_view symbol) {
    if (!peek().isSymbol(symbol))
        return false;
    ++pos_;
    return true;
}

void TokenCursor::expectWord(std::string_view word) {
    if (!acceptWord(word))
        fail();
}

void TokenCursor::expectSymbol(std::string_view symbol) {
    if (!acceptSymbol(symbol))
        fail();
}

void TokenCursor::skipSeparators() {
    while (acceptSymbol(";")) {
    }
}

void TokenCursor::fail() const {
    // At the end of input there is nothing to name, so the error points at the token just before
    // End, e.g. "from" in "select * from".
    const Token& at = peek().kind == TokenKind::End && pos_ > 0 ? tokens_[pos_ - 1] : peek();
    // Reserved words get the keyword form of the message; anything else is named by its text.
    if (isReserved(at))
        throw errors::incorrectSyntaxNearKeyword(at.text);
    throw errors::incorrectSyntaxNear(at.text);
}

// String literals and variables are never names; bracketed and quoted names pass even when they
// spell a reserved word.
bool TokenCursor::isName(const Token& token) const {
    return (token.kind == TokenKind::Word && !isReserved(token)) ||
           token.kind == TokenKind::BracketedName || token.kind == TokenKind::QuotedName;
}

bool TokenCursor::isNumber(const Token& token) {
    return token.kind == TokenKind::Integer || token.kind == TokenKind::Decimal ||
           token.kind == TokenKind::Float;
}

std::string TokenCursor::expectName() {
    if (!isName(peek()))
        fail();
    // For bracketed and quoted names the text has no delimiters, because the tokenizer strips
    // them.
    return next().text;
}

std::int64_t TokenCursor::expectInteger() {
    // The minus sign is a separate Symbol token, so "- 5" and "-5" both give -5.
    const bool negative = acceptSymbol("-");
    const Token& token = peek();
    std::int64_t value = 0;
    // from_chars fails on digits that do not fit in 64 bits, and fail() then reports that token.
    // If a minus sign was taken first, the reported token is the one after it.
    if (token.kind != TokenKind::Integer ||
        std::from_chars(token.text.data(), token.text.data() + token.text.size(), value).ec !=
            std::errc())
        fail();
    next();
    return negative ? -value : value;
}

} // namespace sim
