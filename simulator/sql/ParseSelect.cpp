/*
 * Parses queries. parseQuery chains select cores joined by UNION; each core reads its select list,
 * FROM list, where, group by and having; and parseSelectStatement adds the ORDER BY for the whole
 * chain. Heights are tracked as in the expression parser, each select one level above its tallest
 * clause, so deep nesting through subqueries, derived tables and unions raises tooComplex. SELECT
 * INTO, trailing COMPUTE, FOR, PLAN and AT clauses, table hints and FULL OUTER JOIN raise an
 * unsupported error.
 */
#include "simulator/sql/StatementParser.h"

#include "simulator/base/ServerErrors.h"

#include <algorithm>

namespace sim {

using ast::Expr;
using ast::ExprPtr;
using Kind = ast::Expr::Kind;

std::unique_ptr<ast::Select> StatementParser::parseSelectStatement() {
    auto select = parseQuery();
    // ORDER BY is read only here, after the whole union chain, and is stored on the chain's first
    // select.
    if (acceptWord("order")) {
        expectWord("by");
        do {
            ast::OrderItem item;
            item.expr = parseExpression();
            if (acceptWord("desc"))
                item.descending = true;
            else
                acceptWord("asc");
            // selectHeight never saw the ordering expressions, so each one raises the height to
            // one above itself.
            select->height = std::max(select->height, item.expr->height + 1);
            select->orderBy.push_back(std::move(item));
        } while (acceptSymbol(","));
    }
    refuseTrailingClauses();
    checkHeight(select->height);
    return select;
}

void StatementParser::refuseTrailingClauses() {
    if (peek().isWord("compute"))
        throw errors::unsupported("COMPUTE clauses");
    if (peek().isWord("for"))
        throw errors::unsupported("FOR BROWSE and FOR UPDATE clauses");
    if (peek().isWord("plan"))
        throw errors::unsupported("abstract plans");
    if (peek().isWord("at"))
        throw errors::unsupported("isolation level clauses");
}

std::unique_ptr<ast::Select> StatementParser::parseQuery() {
    auto first = parseSelectCore();
    ast::Select* last = first.get();
    while (acceptWord("union")) {
        // The ALL flag is stored on the select before the UNION keyword, so it describes how that
        // select joins the next one.
        last->unionAll = acceptWord("all");
        last->unionNext = parseSelectCore();
        last = last->unionNext.get();
        // The chain grows by one level per link: three selects of height 2 give height 3 after the
        // first union and 4 after the second.
        first->height = std::max(first->height, last->height) + 1;
        checkHeight(first->height);
    }
    return first;
}

std::unique_ptr<ast::Select> StatementParser::parseSelectCore() {
    Nesting nesting(depth_);
    expectWord("select");
    auto select = std::make_unique<ast::Select>();
    if (acceptWord("distinct"))
        select->distinct = true;
    else
        acceptWord("all");
    if (acceptWord("top")) {
        // TOP takes only an unsigned integer literal, so a leading minus fails.
        if (peek().isSymbol("-"))
            fail();
        select->top = expectInteger();
    }
    do {
        select->items.push_back(parseSelectItem());
    } while (acceptSymbol(","));
    if (peek().isWord("into"))
        throw errors::unsupported("SELECT INTO");
    if (acceptWord("from"))
        parseFromList(*select);
    if (acceptWord("where"))
        select->where = parseExpression();
    if (acceptWord("group")) {
        expectWord("by");
        if (peek().isWord("all"))
            throw errors::unsupported("GROUP BY ALL");
        do {
            select->groupBy.push_back(parseExpression());
        } while (acceptSymbol(","));
    }
    if (acceptWord("having"))
        select->having = parseExpression();
    // Computed once all clauses are read; ordering is added later by parseSelectStatement.
    select->height = selectHeight(*select);
    return select;
}

int StatementParser::selectHeight(const ast::Select& select) const {
    int height = std::max(heightOf(select.where), heightOf(select.having));
    for (const auto& item : select.items)
        height = std::max(height, heightOf(item.expr));
    for (const auto& ref : select.from)
        height = std::max({height, heightOf(ref.on), ref.derived ? ref.derived->height : 0});
    for (const auto& expr : select.groupBy)
        height = std::max(height, heightOf(expr));
    checkHeight(height + 1);
    return height + 1;
}

std::string StatementParser::aliasText(const Token& token) {
    // An alias that holds a NUL character is a syntax error, reported near the text before the
    // NUL.
    const std::size_t nul = token.text.find('\0');
    if (nul != std::string::npos)
        throw errors::incorrectSyntaxNear(token.text.substr(0, nul));
    return token.text;
}

ast::SelectItem StatementParser::parseSelectItem() {
    ast::SelectItem item;
    if (acceptSymbol("*")) {
        item.kind = ast::SelectItem::Kind::Star;
        return item;
    }
    // Three-token lookahead detects "t.*", and pos_ += 2 then skips the "." and the "*".
    if (isName(peek()) && peek(1).isSymbol(".") && peek(2).isSymbol("*")) {
        item.kind = ast::SelectItem::Kind::QualifiedStar;
        item.qualifier = next().text;
        pos_ += 2;
        return item;
    }
    if (peek().kind == TokenKind::Variable && peek(1).isSymbol("="))
        throw errors::unsupported("local variables");
    // A name or string followed by "=" is the "alias = expression" form, so in a select list "x =
    // 1" names a column x rather than comparing.
    const bool aliasFirst =
        (isName(peek()) || peek().kind == TokenKind::String) && peek(1).isSymbol("=");
    if (aliasFirst) {
        item.alias = aliasText(next());
        next();
        item.expr = parseExpression();
        return item;
    }
    item.expr = parseExpression();
    item.alias = parseAlias();
    return item;
}

std::optional<std::string> StatementParser::parseAlias() {
    const bool as = acceptWord("as");
    if (isName(peek()) || peek().kind == TokenKind::String)
        return aliasText(next());
    // "as" must be followed by a name or a string.
    if (as)
        fail();
    return std::nullopt;
}

void StatementParser::parseFromList(ast::Select& select) {
    select.from.push_back(parseTableRef(ast::TableRef::Join::First));
    for (;;) {
        using Join = ast::TableRef::Join;
        Join join;
        if (acceptSymbol(",")) {
            join = Join::Comma;
        } else if (acceptWord("join")) {
            join = Join::Inner;
        } else if (acceptWord("inner")) {
            expectWord("join");
            join = Join::Inner;
        } else if (acceptWord("left") || acceptWord("right")) {
            // The word just accepted tells a left join from a right one.
            join = tokens_[pos_ - 1].isWord("left") ? Join::Left : Join::Right;
            acceptWord("outer");
            expectWord("join");
        } else if (acceptWord("cross")) {
            expectWord("join");
            join = Join::Cross;
        } else if (peek().isWord("full")) {
            throw errors::unsupported("FULL OUTER JOIN");
        } else {
            return;
        }
        auto ref = parseTableRef(join);
        // Only inner, left and right joins take an ON condition; comma and cross joins take none.
        if (join == Join::Inner || join == Join::Left || join == Join::Right) {
            expectWord("on");
            ref.on = parseExpression();
        }
        select.from.push_back(std::move(ref));
    }
}

ast::TableRef StatementParser::parseTableRef(ast::TableRef::Join join) {
    ast::TableRef ref;
    ref.join = join;
    if (acceptSymbol("(")) {
        // A parenthesized table must be a select, and the derived table must have an alias.
        if (!peek().isWord("select"))
            fail();
        ref.derived = parseQuery();
        expectSymbol(")");
        ref.alias = parseAlias().value_or("");
        if (ref.alias.empty())
            fail();
        return ref;
    }
    ref.object = parseObjectName();
    if (peek().isWord("holdlock") || peek().isWord("noholdlock") || peek().isWord("readpast") ||
        peek().isWord("shared") || (peek().isSymbol("(") && peek(1).isWord("index")))
        throw errors::unsupported("table hints");
    ref.alias = parseAlias().value_or("");
    return ref;
}

ast::ObjectName StatementParser::parseObjectName() {
    std::vector<std::string> parts{expectName()};
    std::string written = parts.back();
    // At most three parts are read, which leaves a fourth "." to the caller. Two dots in a row
    // leave the owner empty, as in "sales..orders".
    while (parts.size() < 3 && acceptSymbol(".")) {
        written += ".";
        if (peek().isSymbol(".")) {
            parts.emplace_back();
            continue;
        }
        parts.push_back(expectName());
        written += parts.back();
    }
    // A run of dots such as "a..." leaves the last part empty and fails.
    if (parts.back().empty())
        fail();
    ast::ObjectName name;
    name.written = written;
    name.name = parts.back();
    // Parts fill from the right: name, then owner, then database.
    if (parts.size() >= 2)
        name.owner = parts[parts.size() - 2];
    if (parts.size() == 3)
        name.database = parts[0];
    return name;
}

} // namespace sim
