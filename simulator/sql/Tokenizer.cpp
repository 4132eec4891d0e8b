/*
 * Turns the text of a batch into tokens in one left-to-right pass. tokenize builds a Scanner whose
 * run() skips blanks and comments, records where each token starts, and hands the character at
 * pos_ to one scanOne branch. The order of those tests is what classifies the token. Every branch
 * leaves pos_ just past what it consumed. line_ moves only through advance(), which is used
 * wherever a newline can occur. The result always ends with exactly one End token placed at the
 * length of the text.
 */
#include "simulator/sql/Tokenizer.h"

#include "simulator/base/NameFolding.h"

#include "simulator/base/ServerErrors.h"

namespace sim {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// Bytes at or above 0x80 are treated as name characters, so multi-byte characters stay inside one
// word.
bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '#' ||
           static_cast<unsigned char>(c) >= 0x80;
}
bool isNamePart(char c) {
    return isNameStart(c) || isDigit(c) || c == '$' || c == '@';
}
bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

class Scanner {
public:
    Scanner(std::string_view text, bool quotedIdentifiers)
        : text_(text), quotedIdentifiers_(quotedIdentifiers) {}

    // Blanks are skipped before offset and line are recorded, so both point at the token's first
    // character. An empty batch yields just [End].
    std::vector<Token> run() {
        std::vector<Token> tokens;
        for (;;) {
            skipBlanksAndComments();
            Token token;
            token.offset = pos_;
            token.line = line_;
            if (pos_ >= text_.size()) {
                token.end = pos_;
                tokens.push_back(std::move(token));
                return tokens;
            }
            scanOne(token);
            token.end = pos_;
            tokens.push_back(std::move(token));
        }
    }

private:
    // Returns '\0' past the end, so lookahead tests need no bounds check of their own.
    char at(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

    void advance() {
        if (text_[pos_] == '\n')
            ++line_;
        ++pos_;
    }

    void skipBlanksAndComments() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
                advance();
            } else if (c == '-' && at(pos_ + 1) == '-') {
                // A line comment stops before the newline, which the blank skipping then consumes
                // and counts.
                while (pos_ < text_.size() && text_[pos_] != '\n')
                    advance();
            } else if (c == '/' && at(pos_ + 1) == '*') {
                skipBlockComment();
            } else {
                return;
            }
        }
    }

    void skipBlockComment() {
        int depth = 0;
        while (pos_ < text_.size()) {
            if (text_[pos_] == '/' && at(pos_ + 1) == '*') {
                ++depth;
                pos_ += 2;
            } else if (text_[pos_] == '*' && at(pos_ + 1) == '/') {
                pos_ += 2;
                if (--depth == 0)
                    return;
            } else {
                advance();
            }
        }
        throw errors::missingEndComment();
    }

    void scanOne(Token& token) {
        const char c = text_[pos_];
        // Both quote characters start here; the quoted_identifier setting decides the kind only
        // after the text is read.
        if (c == '\'' || c == '"')
            return scanQuoted(token, c);
        if (c == '[')
            return scanBracketed(token);
        if (c == '@')
            return scanVariable(token);
        // A point counts as the start of a number only when a digit follows, so ".5" is a number
        // and "t.x" is a word, a point and a word.
        if (isDigit(c) || (c == '.' && isDigit(at(pos_ + 1))))
            return scanNumber(token);
        if (isNameStart(c))
            return scanWord(token);
        scanSymbol(token);
    }

    void scanQuoted(Token& token, char quote) {
        const std::size_t start = pos_;
        advance();
        for (;;) {
            // The error quotes at most 80 characters after the opening quote.
            if (pos_ >= text_.size())
                throw errors::unclosedQuote(text_.substr(start + 1, 80));
            if (text_[pos_] == quote) {
                // A doubled quote stands for one quote character. For example, 'it''s' yields the
                // text it's.
                if (at(pos_ + 1) != quote)
                    break;
                advance();
            }
            token.text += text_[pos_];
            advance();
        }
        advance();
        token.kind =
            (quote == '"' && quotedIdentifiers_) ? TokenKind::QuotedName : TokenKind::String;
        refuseNulInName(token);
    }

    void scanBracketed(Token& token) {
        const std::size_t start = pos_;
        advance();
        // A closing bracket cannot be escaped here; the first ']' ends the name.
        while (pos_ < text_.size() && text_[pos_] != ']') {
            token.text += text_[pos_];
            advance();
        }
        if (pos_ >= text_.size())
            throw errors::unclosedQuote(text_.substr(start + 1, 80));
        advance();
        token.kind = TokenKind::BracketedName;
        refuseNulInName(token);
    }

    // Names end up inside SQL text, where a NUL character would cut the statement short.
    static void refuseNulInName(const Token& token) {
        // String literals may hold NUL. For names, the error quotes the text up to the NUL.
        if (token.kind != TokenKind::String && token.text.find('\0') != std::string::npos)
            throw errors::incorrectSyntaxNear(token.text.substr(0, token.text.find('\0')));
    }

    void scanVariable(Token& token) {
        token.kind = TokenKind::Variable;
        advance();
        // "@@x" gives a GlobalVariable with text "x". A bare "@" or "@@" has no name characters
        // and is refused.
        if (at(pos_) == '@') {
            token.kind = TokenKind::GlobalVariable;
            advance();
        }
        while (pos_ < text_.size() && isNamePart(text_[pos_])) {
            token.text += text_[pos_];
            advance();
        }
        if (token.text.empty())
            throw errors::incorrectSyntaxNear("@");
    }

    void scanNumber(Token& token) {
        const std::size_t start = pos_;
        token.kind = TokenKind::Integer;
        // Hex digits after "0x" may be absent; "0x" alone still becomes a Hex token.
        if (text_[pos_] == '0' && (at(pos_ + 1) == 'x' || at(pos_ + 1) == 'X')) {
            pos_ += 2;
            while (isHexDigit(at(pos_)))
                ++pos_;
            token.kind = TokenKind::Hex;
            token.text = std::string(text_.substr(start, pos_ - start));
            return;
        }
        while (isDigit(at(pos_)))
            ++pos_;
        if (at(pos_) == '.') {
            token.kind = TokenKind::Decimal;
            ++pos_;
            while (isDigit(at(pos_)))
                ++pos_;
        }
        // The exponent must have at least one digit. For "1.5e-3": "1", the point and "5" make it
        // Decimal, then 'e', '-' and '3' make it Float with text "1.5e-3". In "12e" the 'e' is
        // left to start the next token as a word.
        const bool signedExponent =
            (at(pos_ + 1) == '+' || at(pos_ + 1) == '-') && isDigit(at(pos_ + 2));
        if ((at(pos_) == 'e' || at(pos_) == 'E') && (isDigit(at(pos_ + 1)) || signedExponent)) {
            token.kind = TokenKind::Float;
            pos_ += signedExponent ? 2 : 1;
            while (isDigit(at(pos_)))
                ++pos_;
        }
        token.text = std::string(text_.substr(start, pos_ - start));
    }

    void scanWord(Token& token) {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && isNamePart(text_[pos_]))
            ++pos_;
        token.kind = TokenKind::Word;
        token.text = std::string(text_.substr(start, pos_ - start));
    }

    void scanSymbol(Token& token) {
        // Two-character operators are tried first, so "<=" is not split into '<' and '='. A "--"
        // never reaches this point because it was skipped as a comment.
        static constexpr std::string_view pairs[] = {"<=", ">=", "<>", "!=", "!<", "!>", "*="};
        static constexpr std::string_view singles = ",.()*+-/%&|^~=<>;";
        token.kind = TokenKind::Symbol;
        const std::string_view two = text_.substr(pos_, 2);
        for (std::string_view pair : pairs) {
            if (two == pair) {
                token.text = std::string(pair);
                pos_ += 2;
                return;
            }
        }
        // Any other character, such as a lone '!', is refused by name.
        if (singles.find(text_[pos_]) == std::string_view::npos)
            throw errors::incorrectSyntaxNear(text_.substr(pos_, 1));
        token.text = std::string(1, text_[pos_]);
        ++pos_;
    }

    std::string_view text_;
    bool quotedIdentifiers_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

} // namespace

bool Token::isWord(std::string_view keyword) const {
    return kind == TokenKind::Word && equalsIgnoreCase(text, keyword);
}

std::vector<Token> tokenize(std::string_view batch, bool quotedIdentifiers) {
    return Scanner(batch, quotedIdentifiers).run();
}

} // namespace sim
