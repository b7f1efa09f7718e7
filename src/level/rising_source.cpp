/*
 * Looks up the two ship limits by name on waking, then scales each rise by the frame's duration,
 * so frame rate does not alter the speed.
 */
#include "level/rising_source.hpp"

#include "host/core/runtime.hpp"
#include "host/core/time.hpp"

void RisingSource::awake()
{
    energyOn = true;
    tLimitShipDownLeft = host::world().find("LimitDownLeftShip");
    tLimitShipUpRight = host::world().find("LimitTopRightShip");
}

void RisingSource::update() { transform().translate({0, riseSpeed * host::Time::deltaTime(), 0}); }
