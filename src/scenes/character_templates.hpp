#pragma once
#include <array>
#include <memory>

#include "host/core/world.hpp"

namespace host {
class AnimationGraph;
class OverrideSet;
} // namespace host

namespace scenes {

// The level's characters: humans and zombies share one template, animals have their own with
// one set of pictures per species.
struct CharacterTemplates {
    host::Template character, animal;
};

const CharacterTemplates& characterTemplates();

// One set of pictures per animal kind, in the order of the kinds.
using AnimalOverrides = std::array<std::shared_ptr<const host::OverrideSet>, 6>;

// Body, trigger box, picture, animator on `graph` and sounds; the level sets who the
// character is. Animals also take their kinds' pictures.
void buildCharacter(host::GameObject& root, const std::shared_ptr<const host::AnimationGraph>& graph,
                    const AnimalOverrides* animals);

} // namespace scenes
