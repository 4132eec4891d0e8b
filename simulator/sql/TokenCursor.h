#pragma once

// A parser's place in the tokens of a batch, and the server's way of refusing
// what it cannot read there ("Incorrect syntax near ..."). Shared by the
// statement parser's files; nothing outside the parser uses it.

#include "simulator/sql/Tokenizer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// Words that end an expression or a list: never taken as an alias or a bare name.
bool isReserved(const Token& token);
// Statements of the language that this server refuses by name.
bool isRefusedStatement(const Token& token);
// The first word of any statement of the language, supported here or refused.
bool startsStatement(const Token& token);

class TokenCursor {
public:
    TokenCursor(std::string_view batch, bool quotedIdentifiers);

protected:
    const Token& peek(std::size_t ahead = 0) const;
    const Token& next();
    bool acceptWord(std::string_view word);
    bool acceptSymbol(std::string_view symbol);
    void expectWord(std::string_view word);
    void expectSymbol(std::string_view symbol);
    void skipSeparators();

    // The server names the token where parsing stopped, or the last one at the end.
    [[noreturn]] void fail() const;

    bool isName(const Token& token) const;
    static bool isNumber(const Token& token);
    std::string expectName();
    std::int64_t expectInteger();

    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
};

} // namespace sim
