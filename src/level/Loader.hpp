#pragma once
#include <optional>

#include "data/container.hpp"
#include "host/core/component.hpp"

class engine;

// A diagnostic: loads the base level catalogue when its scene starts and reports what it holds.
class Loader : public host::Component {
public:
    engine* e = nullptr;
    std::optional<data::Container> pc;

    void start() override;
    void setup();
    const std::optional<data::Container>& getContainer() const { return pc; }
};
