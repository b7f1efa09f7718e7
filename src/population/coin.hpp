#pragma once
#include <cstdint>

#include "host/core/component.hpp"
#include "host/core/sequence.hpp"
#include "host/physics/contact.hpp"

namespace host {
struct Template;
class Transform;
namespace audio {
class Source;
}
} // namespace host

class FluidSolver;

enum class CoinKind : std::int32_t { GOLD = 0, SILVER = 1 };

// A gold or silver coin of the level, taken once by whatever touches it; while `isAi` it
// drifts with the fluid. The counts of those taken are shared by the level.
class Coin : public host::Component, public host::physics::ContactListener {
public:
    static inline std::int32_t goldCatchCount = 0;
    static inline std::int32_t silverCatchCount = 0;

    // Drift tuning.
    static constexpr int GRID_MARGIN = 3;             // cells kept clear of the grid's edges
    static constexpr float MIN_DENSITY = 0.025f;
    static constexpr float DENSITY_PUSH = 1500;       // per unit of density, per second
    static constexpr float PUSH_SCALE = 0.25f;
    static constexpr float PUSH_CAP_MIN = 4, PUSH_CAP_MAX = 6;
    static constexpr float LEVEL_MARGIN_X = 12, LEVEL_MARGIN_Y = 10;

    const host::Template* valueFeedbackTemplate = nullptr;
    CoinKind type = CoinKind::GOLD;
    host::Transform* tLimitDownLeft = nullptr;
    host::Transform* tLimitUpRight = nullptr;
    const FluidSolver* fluid = nullptr;
    host::audio::Source* audioBlip = nullptr;
    bool isAi = false;
    bool catchAlready = false;

    void start() override;
    void update() override;
    void onTriggerEnter2D(host::physics::Collider2D& other) override;
    host::Sequence waitBlipBeforeDestroy();

private:
    void drift(float dt);
};
