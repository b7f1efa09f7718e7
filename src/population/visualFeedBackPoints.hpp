#pragma once
#include "host/core/component.hpp"

// A point pop-up; `_waitNext` paces them across the level.
class visualFeedBackPoints : public host::Component {
public:
    static inline float _waitNext = 0;
};
