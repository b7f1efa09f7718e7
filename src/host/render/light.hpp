#pragma once
#include "host/core/component.hpp"
#include "host/core/math.hpp"

namespace host {

class World;

// A scene light: lit materials take the sum of the live lights' colours.
class Light : public Component {
public:
    Color color{1, 1, 1, 1};
    float intensity = 1;

    // White when the world has no live light, so lit sprites never vanish.
    static Color sceneColor(const World& world);

    void onEnable() override;
    void onDisable() override;
};

} // namespace host
