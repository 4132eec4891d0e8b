/*
 * Maps a type name, as convert() and create table spell it, to the TypeClass that groups how its
 * values behave, by scanning one fixed table.
 */
#include "simulator/base/ServerTypes.h"

#include <array>
#include <utility>

namespace sim {

// The caller must fold the name to lower case first: matching is exact, so INT, or double
// precision with two spaces, finds nothing.
std::optional<TypeClass> typeClassNamed(std::string_view lowerCaseName) {
    // The 32 must equal the number of entries: one more fails to compile, and one fewer leaves a
    // value-initialized entry whose empty name maps to Integer.
    static constexpr std::array<std::pair<std::string_view, TypeClass>, 32> types = {{
        {"int", TypeClass::Integer},
        {"integer", TypeClass::Integer},
        {"smallint", TypeClass::Integer},
        {"tinyint", TypeClass::Integer},
        {"bigint", TypeClass::Integer},
        {"unsigned", TypeClass::Integer},
        {"numeric", TypeClass::Exact},
        {"decimal", TypeClass::Exact},
        {"dec", TypeClass::Exact},
        {"float", TypeClass::Float},
        {"real", TypeClass::Float},
        {"double precision", TypeClass::Float},
        {"money", TypeClass::Money},
        {"smallmoney", TypeClass::Money},
        {"char", TypeClass::FixedChar},
        {"nchar", TypeClass::FixedChar},
        {"unichar", TypeClass::FixedChar},
        {"varchar", TypeClass::VarChar},
        {"nvarchar", TypeClass::VarChar},
        {"univarchar", TypeClass::VarChar},
        {"text", TypeClass::VarChar},
        {"unitext", TypeClass::VarChar},
        {"sysname", TypeClass::VarChar},
        {"datetime", TypeClass::DateTime},
        {"bigdatetime", TypeClass::DateTime},
        {"smalldatetime", TypeClass::SmallDateTime},
        {"date", TypeClass::Date},
        {"time", TypeClass::Time},
        {"bit", TypeClass::Bit},
        {"binary", TypeClass::Binary},
        {"varbinary", TypeClass::Binary},
        {"image", TypeClass::Binary},
    }};
    // Linear scan in which the first equal name wins, so a duplicate added later would never be
    // reached.
    for (const auto& [name, typeClass] : types)
        if (name == lowerCaseName)
            return typeClass;
    // Reached by every name not in the table, including any not folded to lower case.
    return std::nullopt;
}

} // namespace sim
