#pragma once
#include <memory>

#include "host/core/component.hpp"

namespace host {
class Material;
}

// Hands the sky image's material its scroll speed, once.
class SkyScroll : public host::Component {
public:
    static constexpr float defaultAnimSpeed = 1;

    std::shared_ptr<host::Material> backgroundMaterial;
    int backgroundScrollProperty = 0;
    float animSpeed = 0;

    void awake() override;
};
