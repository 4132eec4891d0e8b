/*
 * Parses a whole batch with a fresh StatementParser, so no parsing state is carried from one batch
 * to the next.
 */
#include "simulator/sql/Parser.h"

#include "simulator/sql/StatementParser.h"

namespace sim {

std::vector<ast::Statement> parseBatch(std::string_view batch, bool quotedIdentifiers) {
    return StatementParser(batch, quotedIdentifiers).run();
}

} // namespace sim
