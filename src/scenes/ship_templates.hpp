#pragma once
#include <vector>

#include "host/core/world.hpp"

namespace scenes {

// One ship template per pilot, in pilot order from Orvel.
const std::vector<host::Template>& shipTemplates();

} // namespace scenes
