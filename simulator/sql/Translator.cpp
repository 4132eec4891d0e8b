/*
 * Provides the default for TranslationScope::newTableName, plus two helpers that map a declared
 * type text such as "numeric(10,2)" back to a value kind and an exact numeric shape.
 */
#include "simulator/sql/Translator.h"

#include "simulator/base/NameFolding.h"
#include "simulator/base/ServerErrors.h"
#include "simulator/base/ServerTypes.h"

#include <cstdio>

namespace sim {

// The default always throws; an engine that creates tables overrides it.
std::string TranslationScope::newTableName(const ast::ObjectName&) {
    throw errors::unsupported("CREATE TABLE in this database");
}

SimValue::Kind kindOfServerType(std::string_view declaredType) {
    // Only the text before "(" is matched, lowercased; an unknown name gives Null.
    const std::string name = lowerAscii(declaredType.substr(0, declaredType.find('(')));
    const auto type = typeClassNamed(name);
    if (!type)
        return SimValue::Kind::Null;
    switch (*type) {
    case TypeClass::Integer:
    case TypeClass::Bit:
        return SimValue::Kind::Integer;
    case TypeClass::Exact: {
        // An exact type is Real only when a scale whose first character is not "0" follows the
        // comma. "numeric(10,2)" gives Real, while "numeric(10,0)" and "numeric(10)" give Integer.
        const auto comma = declaredType.find(',');
        const bool hasScale =
            comma != declaredType.npos && declaredType.substr(comma + 1, 1) != "0";
        return hasScale ? SimValue::Kind::Real : SimValue::Kind::Integer;
    }
    case TypeClass::Float:
    case TypeClass::Money:
        return SimValue::Kind::Real;
    case TypeClass::DateTime:
    case TypeClass::SmallDateTime:
        return SimValue::Kind::DateTime;
    case TypeClass::Binary:
        return SimValue::Kind::Binary;
    default:
        return SimValue::Kind::Text;
    }
}

SimExactType exactTypeOfServerType(std::string_view declaredType) {
    const std::size_t open = declaredType.find('(');
    if (typeClassNamed(lowerAscii(declaredType.substr(0, open))) != TypeClass::Exact)
        return {};
    // Create table checked the type, so what SQLite reports back is well formed.
    SimExactType exact{kDefaultExactPrecision, 0};
    if (open != declaredType.npos) {
        const std::string sizes(declaredType.substr(open + 1));
        // A missing scale keeps 0: "decimal(5)" gives precision 5 and scale 0.
        std::sscanf(sizes.c_str(), "%d,%d", &exact.precision, &exact.scale);
    }
    return exact;
}

} // namespace sim
