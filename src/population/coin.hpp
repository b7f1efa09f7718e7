#pragma once
#include <cstdint>

#include "host/core/component.hpp"

// A gold or silver coin of the level; the counts of those taken are shared by the level.
class coin : public host::Component {
public:
    static inline std::int32_t _nbGoldCatch = 0;
    static inline std::int32_t _nbSilverCatch = 0;
};
