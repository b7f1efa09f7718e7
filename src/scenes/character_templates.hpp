#pragma once
#include "host/core/world.hpp"

namespace scenes {

// The level's characters: humans and zombies share one template, animals have their own with
// one set of pictures per species.
struct CharacterTemplates {
    host::Template Human2, Animal2;
};

const CharacterTemplates& characterTemplates();

} // namespace scenes
