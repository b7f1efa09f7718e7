#pragma once
#include <vector>

#include "data/pilot.hpp"
#include "host/core/world.hpp"
#include "host/render/sprite.hpp"

namespace scenes {

// One ship template per pilot, in pilot order from Orvel.
const std::vector<host::Template>& shipTemplates();
// A pilot's ship images: seven roll images, relaxed, grounded.
std::vector<host::Sprite> shipImages(const data::Pilot& pilot);

} // namespace scenes
