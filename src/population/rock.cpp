#include "population/rock.hpp"

#include <array>

#include "common/layers.hpp"
#include "host/core/time.hpp"
#include "host/core/transform.hpp"

namespace {

// Characters land on immobile rocks; the ship lands on moving ones, which can pin it.
constexpr std::array<int, 3> LAYER_OF{layers::WALKING_SURFACES, layers::MOVING_ROCKS, layers::MOVING_ROCKS};
constexpr std::array<float, 3> DIRECTION_OF{0, -1, 1};

std::size_t indexOf(RockMotion m) { return static_cast<std::size_t>(m); }

// Ground pieces carry a rock without images.
void show(host::GameObject* image, bool on)
{
    if (image) image->setActive(on);
}

} // namespace

void Rock::start()
{
    show(bloodyRock, false);
    show(normalRock, true);
    gameObject().setLayer(LAYER_OF[indexOf(typeRock)]);
}

void Rock::msgBlooded()
{
    show(bloodyRock, true);
    show(normalRock, false);
}

void Rock::onMessage(std::string_view name)
{
    if (name == "msgBlooded") msgBlooded();
}

void Rock::fixedUpdate()
{
    const float direction = DIRECTION_OF[indexOf(typeRock)];
    if (direction == 0) return;
    host::Vec3 p = transform().position();
    p.x += direction * SPEED * host::Time::fixedDeltaTime();
    // Without its level's corners a rock just drifts on.
    if (!tLimitDownLeft || !tLimitUpRight) return transform().setPosition(p);
    const float x0 = tLimitDownLeft->position().x - WRAP_MARGIN;
    const float x1 = tLimitUpRight->position().x + WRAP_MARGIN;
    if (p.x <= x0)
        p.x = x1;
    else if (p.x >= x1)
        p.x = x0;
    transform().setPosition(p);
}
