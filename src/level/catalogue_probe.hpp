#pragma once
#include <optional>

#include "data/level_catalogue.hpp"
#include "host/core/component.hpp"

class LevelController;

// A diagnostic: loads the base level catalogue when its scene starts and reports what it holds.
class CatalogueProbe : public host::Component {
public:
    LevelController* e = nullptr;
    std::optional<data::LevelCatalogue> pc;

    void start() override;
    void setup();
    const std::optional<data::LevelCatalogue>& getContainer() const { return pc; }
};
