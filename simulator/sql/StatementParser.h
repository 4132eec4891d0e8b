#pragma once

// The recursive-descent parser of a batch. Its members are defined by the kind
// of statement they read: StatementParser.cpp (the batch and the dispatch),
// ParseSelect.cpp, ParseWrites.cpp, ParseCommands.cpp and ParseExpressions.cpp.

#include "simulator/sql/Ast.h"
#include "simulator/sql/TokenCursor.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// Nested parentheses, subqueries and operators beyond these limits are refused
// rather than risking the stack of the thread that runs the batch: about ten
// frames per level, a few hundred bytes each.
constexpr int kMaxNesting = 100;
constexpr int kMaxHeight = 200;

// How deep an expression tree goes below this node (0 for none).
int heightOf(const ast::ExprPtr& expr);

class StatementParser : private TokenCursor {
public:
    StatementParser(std::string_view batch, bool quotedIdentifiers);
    std::vector<ast::Statement> run();

private:
    using Expr = ast::Expr;
    using ExprPtr = ast::ExprPtr;
    using Kind = ast::Expr::Kind;

    // Counts one level of recursion for the lifetime of a parsing call.
    class Nesting {
    public:
        explicit Nesting(int& depth);
        ~Nesting();
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        int& depth_;
    };

    // ---- statements ----

    ast::StatementBody parseStatement(bool firstInBatch);
    std::unique_ptr<ast::Select> parseSelectStatement();
    void refuseTrailingClauses();

    // select ... [union [all] select ...]: the chain hangs off the first select.
    std::unique_ptr<ast::Select> parseQuery();
    std::unique_ptr<ast::Select> parseSelectCore();
    int selectHeight(const ast::Select& select) const;

    // An alias written as a string becomes a name in the SQL text, where a NUL
    // character would cut the statement short.
    static std::string aliasText(const Token& token);
    ast::SelectItem parseSelectItem();

    // [as] alias, where the alias is a name or, as the server allows, a string.
    std::optional<std::string> parseAlias();
    void parseFromList(ast::Select& select);
    ast::TableRef parseTableRef(ast::TableRef::Join join);

    // name, owner.name, database..name or database.owner.name.
    ast::ObjectName parseObjectName();
    ast::Insert parseInsert();
    ast::Update parseUpdate();
    ast::Delete parseDelete();
    ast::CreateTable parseCreateTable();
    ast::ColumnDefinition parseColumnDefinition();
    ast::DropTable parseDropTable();
    ast::Execute parseExecute();
    ast::ProcedureArgument parseProcedureArgument();
    ast::Kill parseKill();
    ast::Dbcc parseDbcc();
    ast::Use parseUse();

    // set option[, option...] value: the engine decides what the words mean.
    ast::Set parseSet();
    ast::Transaction parseTransaction();

    // ---- expressions ----

    void checkHeight(int height) const;
    ExprPtr node(Kind kind, std::string text = {}) {
        auto expr = std::make_unique<Expr>();
        expr->kind = kind;
        expr->text = std::move(text);
        return expr;
    }

    // Fixes the height of a finished node from its children.
    ExprPtr seal(ExprPtr expr);
    ExprPtr combine(Kind kind, std::string op, ExprPtr left, ExprPtr right);
    ExprPtr parseExpression();
    ExprPtr parseAnd();
    ExprPtr parseNot();
    ExprPtr parsePredicate();
    ExprPtr parseLike(ExprPtr left, bool negated);
    ExprPtr parseIn(ExprPtr left, bool negated);
    ExprPtr parseBetween(ExprPtr left, bool negated);
    ExprPtr parseAdditive();
    ExprPtr parseMultiplicative();
    ExprPtr parseUnary();
    ExprPtr parsePrimary();
    ExprPtr parseParenthesized();
    ExprPtr parseWordPrimary();

    // name or qualifier.name; longer prefixes (owner, database) are accepted
    // and the table part kept as the qualifier.
    ExprPtr parseColumn();
    ExprPtr parseCall();
    ExprPtr parseConvert();
    ExprPtr parseCast();
    ast::TypeName parseTypeName();
    int typeSize();
    ExprPtr parseCase();
    int depth_ = 0;
};

} // namespace sim
