#pragma once
#include <cstdint>

#include "host/core/component.hpp"

// The level's humans, animals and zombies. These counters are shared by the whole level and
// survive scene changes; the level controller zeroes them when it builds a level.
class Human2 : public host::Component {
public:
    static inline std::int32_t _nbHuman2CatchUp = 0;
    // Raised in start() for humans only; zombies are left out and animals have their own counter.
    static inline std::int32_t _nbHuman2AloneInLevel = 0;
    static inline std::int32_t _nbHuman2Zombified = 0;
    static inline std::int32_t _nbHuman2Sprotch = 0;
    static inline std::int32_t _nbHuman2ZC = 0;
    static inline std::int32_t _nbHuman2ZSprotch = 0;
    static inline std::int32_t _nbAnimal2AloneInLevel = 0;
    static inline std::int32_t _nbAnimal2CatchUp = 0;
    static inline float _malusTimeInSec = 0;
};
