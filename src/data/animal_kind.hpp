#pragma once
#include "host/store/xml_enum_name.hpp"

#include <array>
#include <cstdint>

namespace data {

// The species of an animal character; catalogues and labels use the member names.
enum class AnimalKind : std::int32_t { OursBlanc = 0, Girafe = 1, Cow = 2, Panda = 3, Deer = 4, Kangaroo = 5 };

inline constexpr std::array<host::XmlEnumName<AnimalKind>, 6> ANIMAL_KIND_NAMES = {{
    {AnimalKind::OursBlanc, "OursBlanc"},
    {AnimalKind::Girafe, "Girafe"},
    {AnimalKind::Cow, "Cow"},
    {AnimalKind::Panda, "Panda"},
    {AnimalKind::Deer, "Deer"},
    {AnimalKind::Kangaroo, "Kangaroo"},
}};

} // namespace data
