#pragma once
#include "host/core/math.hpp"

namespace host {
class Material;
}

// The ship's blink, shared by its own tint and by `ShipTint`.
namespace ship {

inline constexpr host::Color WHITE{1, 1, 1, 1};
inline constexpr host::Color RED{1, 0, 0, 1};
// The scoop flash brightens the ship in a pale blue with its own picture showing through: a
// pure blue at five times the brightness flattened it into a one-colour silhouette.
inline constexpr host::Color SCOOP{0.7f, 0.88f, 1, 1};

// Brightness reaches its peak this many seconds before a blink's counter runs out.
inline constexpr float BLINK_RAMP = 0.1f;
inline constexpr float BLINK_PEAK = 4; // "_Intensity" added at full strength
inline constexpr float SCOOP_PEAK = 0.8f;

struct Look {
    host::Color color = WHITE;
    float intensity = 1;
};

// Either blink flag of the ship is set.
bool blinking();
// While `blinking()`: the look of the blink, the crash's red before the pick-up's blue; `laps` drives
// the brightness (full from BLINK_RAMP up).
Look blinkLook(float laps);
void paint(host::Material& material, const Look& look);

// A counter that runs between 0 and BLINK_RAMP and turns at either end.
void advancePingPong(float& laps, float& dir, float dt);

} // namespace ship
