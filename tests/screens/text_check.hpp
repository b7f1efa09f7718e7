#pragma once
#include <string>
#include <vector>

#include "host/core/world.hpp"
#include "host/render/texture.hpp"

// What a drawn frame shows wrong with the interface texts it holds: a text that needs more
// lines than its authored breaks give it, runs past its box or the screen, overlaps another
// text or is partly covered by something drawn over it, or stands out from the pixels behind
// it by less than 3 : 1. One line a fault, naming the text.
std::vector<std::string> textFaults(const host::World& world, const host::Texture& frame);
