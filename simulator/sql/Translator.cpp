#include "simulator/sql/Translator.h"

#include "simulator/base/NameFolding.h"
#include "simulator/base/ServerErrors.h"
#include "simulator/base/ServerTypes.h"

namespace sim {

std::string TranslationScope::newTableName(const ast::ObjectName&) {
    throw errors::unsupported("CREATE TABLE in this database");
}

SimValue::Kind kindOfServerType(std::string_view declaredType) {
    const std::string name = lowerAscii(declaredType.substr(0, declaredType.find('(')));
    const auto type = typeClassNamed(name);
    if (!type)
        return SimValue::Kind::Null;
    switch (*type) {
    case TypeClass::Integer:
    case TypeClass::Bit:
        return SimValue::Kind::Integer;
    case TypeClass::Exact: {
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

} // namespace sim
