/*
 * Parses expressions by recursive descent, one function per precedence level from lowest to
 * highest: or, and, not, predicates, additive and bitwise operators, multiplicative operators,
 * unary signs, then primaries. Every node is finished through seal. Seal records the node's height
 * as one more than its tallest child and throws tooComplex once that height exceeds kMaxHeight, so
 * a tree that is too tall is refused while it is built. The binary levels loop to build
 * left-associative chains, while not and the unary signs recurse on themselves.
 */
#include "simulator/sql/StatementParser.h"

#include "simulator/base/NameFolding.h"
#include "simulator/base/ServerErrors.h"

#include <algorithm>

namespace sim {

using ast::Expr;
using ast::ExprPtr;
using Kind = ast::Expr::Kind;

int heightOf(const ExprPtr& expr) {
    // A missing child, such as an absent where or having, counts as height 0.
    return expr ? expr->height : 0;
}

void StatementParser::checkHeight(int height) const {
    if (height > kMaxHeight)
        throw errors::tooComplex();
}

ExprPtr StatementParser::seal(ExprPtr expr) {
    // A subquery counts as a child, so its select height bounds the node's height. A leaf has
    // height 1, and "a + b" has height 2.
    int height = expr->query ? expr->query->height : 0;
    for (const auto& arg : expr->args)
        height = std::max(height, heightOf(arg));
    expr->height = height + 1;
    checkHeight(expr->height);
    return expr;
}

ExprPtr StatementParser::combine(Kind kind, std::string op, ExprPtr left, ExprPtr right) {
    auto expr = node(kind, std::move(op));
    expr->args.push_back(std::move(left));
    expr->args.push_back(std::move(right));
    return seal(std::move(expr));
}

ExprPtr StatementParser::parseExpression() {
    // The Nesting guard on depth_ is held here and in parseNot, parseUnary and parseSelectCore,
    // the functions through which parsing recurses.
    Nesting nesting(depth_);
    auto left = parseAnd();
    while (acceptWord("or"))
        left = combine(Kind::Or, "or", std::move(left), parseAnd());
    return left;
}

ExprPtr StatementParser::parseAnd() {
    auto left = parseNot();
    while (acceptWord("and"))
        left = combine(Kind::And, "and", std::move(left), parseNot());
    return left;
}

ExprPtr StatementParser::parseNot() {
    if (!acceptWord("not"))
        return parsePredicate();
    Nesting nesting(depth_);
    auto expr = node(Kind::Not);
    expr->args.push_back(parseNot());
    return seal(std::move(expr));
}

ExprPtr StatementParser::parsePredicate() {
    auto left = parseAdditive();
    // A comparison binds only once: after one operator and its right operand the function returns,
    // so "a = b = c" leaves the second "=" to the caller.
    static constexpr std::array comparisons = {"=", "<>", "!=", "<", ">", "<=", ">=", "!<", "!>"};
    for (const char* op : comparisons) {
        if (acceptSymbol(op)) {
            const std::string_view written = op;
            // The alternative operator forms are stored as their plain equivalents, so later code
            // sees only = <> < > <= >=. For example "a !< b" becomes "a >= b".
            const std::string normal = written == "!="   ? "<>"
                                       : written == "!<" ? ">="
                                       : written == "!>" ? "<="
                                                         : std::string(written);
            return combine(Kind::Compare, normal, std::move(left), parseAdditive());
        }
    }
    if (peek().isSymbol("*="))
        throw errors::unsupported("outer joins written with *=");
    if (acceptWord("is")) {
        auto expr = node(Kind::IsNull);
        expr->negated = acceptWord("not");
        expectWord("null");
        expr->args.push_back(std::move(left));
        return seal(std::move(expr));
    }
    // Two-token lookahead takes "not" here only when like, in or between follows it; any other
    // "not" is left to the caller.
    const bool negated = peek().isWord("not") && (peek(1).isWord("like") || peek(1).isWord("in") ||
                                                  peek(1).isWord("between"));
    if (negated)
        next();
    if (acceptWord("like"))
        return parseLike(std::move(left), negated);
    if (acceptWord("in"))
        return parseIn(std::move(left), negated);
    if (acceptWord("between"))
        return parseBetween(std::move(left), negated);
    return left;
}

ExprPtr StatementParser::parseLike(ExprPtr left, bool negated) {
    auto expr = node(Kind::Like);
    expr->negated = negated;
    expr->args.push_back(std::move(left));
    // The pattern and escape are parsed at the additive level, so in "x like 'a%' and y = 1" the
    // pattern ends before "and".
    expr->args.push_back(parseAdditive());
    if (acceptWord("escape"))
        expr->args.push_back(parseAdditive());
    return seal(std::move(expr));
}

ExprPtr StatementParser::parseIn(ExprPtr left, bool negated) {
    expectSymbol("(");
    ExprPtr expr;
    if (peek().isWord("select")) {
        expr = node(Kind::InSelect);
        expr->args.push_back(std::move(left));
        // In the subquery form the select goes in query and args holds only the tested value; in a
        // list, args[0] is the tested value and the rest are the items.
        expr->query = parseQuery();
    } else {
        expr = node(Kind::InList);
        expr->args.push_back(std::move(left));
        do {
            expr->args.push_back(parseExpression());
        } while (acceptSymbol(","));
    }
    expectSymbol(")");
    expr->negated = negated;
    return seal(std::move(expr));
}

ExprPtr StatementParser::parseBetween(ExprPtr left, bool negated) {
    auto expr = node(Kind::Between);
    expr->negated = negated;
    expr->args.push_back(std::move(left));
    // The bounds are parsed at the additive level so that the "and" between them is not taken as a
    // logical and.
    expr->args.push_back(parseAdditive());
    expectWord("and");
    expr->args.push_back(parseAdditive());
    return seal(std::move(expr));
}

ExprPtr StatementParser::parseAdditive() {
    auto left = parseMultiplicative();
    for (;;) {
        const Token& token = peek();
        const bool additive = token.isSymbol("+") || token.isSymbol("-") || token.isSymbol("&") ||
                              token.isSymbol("|") || token.isSymbol("^");
        if (!additive)
            return left;
        const std::string op = next().text;
        // "a - b + c" builds (a - b) + c, and "&", "|" and "^" share this level with "+" and "-".
        left = combine(Kind::Binary, op, std::move(left), parseMultiplicative());
    }
}

ExprPtr StatementParser::parseMultiplicative() {
    auto left = parseUnary();
    while (peek().isSymbol("*") || peek().isSymbol("/") || peek().isSymbol("%")) {
        const std::string op = next().text;
        left = combine(Kind::Binary, op, std::move(left), parseUnary());
    }
    return left;
}

ExprPtr StatementParser::parseUnary() {
    if (!(peek().isSymbol("-") || peek().isSymbol("+") || peek().isSymbol("~")))
        return parsePrimary();
    Nesting nesting(depth_);
    auto expr = node(Kind::Unary, next().text);
    // Recursion lets signs stack, as in "- -1", and each sign adds one level of height.
    expr->args.push_back(parseUnary());
    return seal(std::move(expr));
}

ExprPtr StatementParser::parsePrimary() {
    const Token& token = peek();
    switch (token.kind) {
    case TokenKind::Integer:
        return seal(node(Kind::Integer, next().text));
    case TokenKind::Decimal:
    case TokenKind::Float:
        return seal(node(Kind::Real, next().text));
    case TokenKind::String:
        return seal(node(Kind::String, next().text));
    case TokenKind::GlobalVariable:
        // Global names are lower-cased, so "@@SPID" and "@@spid" are the same global.
        return seal(node(Kind::Global, lowerAscii(next().text)));
    case TokenKind::Variable:
        throw errors::unsupported("local variables");
    case TokenKind::Hex:
        throw errors::unsupported("binary literals");
    case TokenKind::BracketedName:
    case TokenKind::QuotedName:
        return parseColumn();
    case TokenKind::Symbol:
        if (token.isSymbol("("))
            return parseParenthesized();
        fail();
    case TokenKind::Word:
        return parseWordPrimary();
    case TokenKind::End:
        break;
    }
    fail();
}

ExprPtr StatementParser::parseParenthesized() {
    next();
    ExprPtr expr;
    if (peek().isWord("select")) {
        expr = node(Kind::Subquery);
        expr->query = parseQuery();
        // A parenthesized expression adds no node and no height; only a subquery gets its own
        // node.
        expr = seal(std::move(expr));
    } else {
        expr = parseExpression();
    }
    expectSymbol(")");
    return expr;
}

ExprPtr StatementParser::parseWordPrimary() {
    const Token& token = peek();
    if (token.isWord("null")) {
        next();
        return seal(node(Kind::Null));
    }
    if (token.isWord("case"))
        return parseCase();
    if (token.isWord("exists")) {
        next();
        expectSymbol("(");
        auto expr = node(Kind::Exists);
        expr->query = parseQuery();
        expectSymbol(")");
        return seal(std::move(expr));
    }
    // Reserved words are refused as operands; null, case and exists are tested first because they
    // may start one.
    if (isReserved(token))
        fail();
    if (peek(1).isSymbol("("))
        return parseCall();
    return parseColumn();
}

ExprPtr StatementParser::parseColumn() {
    std::vector<std::string> parts{expectName()};
    while (acceptSymbol("."))
        parts.push_back(expectName());
    // Only the last two parts are kept, so "db.o.t.c" gives column c qualified by t.
    auto expr = node(Kind::Column, parts.back());
    if (parts.size() > 1)
        expr->qualifier = parts[parts.size() - 2];
    return seal(std::move(expr));
}

ExprPtr StatementParser::parseCall() {
    const std::string name = lowerAscii(next().text);
    // The "(" was already seen at peek(1) by parseWordPrimary.
    next(); // (
    if (name == "convert")
        return parseConvert();
    if (name == "cast")
        return parseCast();
    auto expr = node(Kind::Call, name);
    // count(*) becomes its own kind, and f() takes no arguments. DISTINCT is recorded, while ALL
    // is accepted and dropped.
    if (name == "count" && acceptSymbol("*")) {
        expr->kind = Kind::CountStar;
    } else if (!peek().isSymbol(")")) {
        expr->distinct = acceptWord("distinct");
        if (!expr->distinct)
            acceptWord("all");
        do {
            expr->args.push_back(parseExpression());
        } while (acceptSymbol(","));
    }
    expectSymbol(")");
    return seal(std::move(expr));
}

ExprPtr StatementParser::parseConvert() {
    auto expr = node(Kind::Convert);
    expr->type = parseTypeName();
    expectSymbol(",");
    expr->args.push_back(parseExpression());
    if (acceptSymbol(","))
        expr->args.push_back(parseExpression());
    expectSymbol(")");
    return seal(std::move(expr));
}

ExprPtr StatementParser::parseCast() {
    // cast(x as t) builds the same Convert node as convert(t, x), but without a style argument.
    auto expr = node(Kind::Convert);
    expr->args.push_back(parseExpression());
    expectWord("as");
    expr->type = parseTypeName();
    expectSymbol(")");
    return seal(std::move(expr));
}

ast::TypeName StatementParser::parseTypeName() {
    ast::TypeName type;
    if (peek().kind != TokenKind::Word)
        fail();
    type.name = lowerAscii(next().text);
    // "double precision" is stored as one name, with its space.
    if (type.name == "double" && acceptWord("precision"))
        type.name = "double precision";
    if (acceptSymbol("(")) {
        type.length = typeSize();
        if (acceptSymbol(","))
            type.scale = typeSize();
        expectSymbol(")");
    }
    return type;
}

// A length, precision or scale: an unsigned number, so "numeric(10,-1)" stops at the "-".
int StatementParser::typeSize() {
    if (peek().isSymbol("-"))
        fail();
    // Values above 1 << 30 are clamped so that the int cast cannot overflow; for example
    // varchar(5000000000) gets length 1073741824.
    return static_cast<int>(std::min<std::int64_t>(expectInteger(), 1 << 30));
}

ExprPtr StatementParser::parseCase() {
    next();
    auto expr = node(Kind::Case);
    if (!peek().isWord("when")) {
        expr->caseHasBase = true;
        expr->args.push_back(parseExpression());
    }
    if (!peek().isWord("when"))
        fail();
    // The args end up as an optional base, then when/then pairs, then an optional else. For
    // example "case x when 1 then 'a' else 'b' end" gives x, 1, 'a', 'b' with both flags set.
    while (acceptWord("when")) {
        expr->args.push_back(parseExpression());
        expectWord("then");
        expr->args.push_back(parseExpression());
    }
    if (acceptWord("else")) {
        expr->caseHasElse = true;
        expr->args.push_back(parseExpression());
    }
    expectWord("end");
    return seal(std::move(expr));
}

} // namespace sim
