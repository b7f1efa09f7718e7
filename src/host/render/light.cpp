/*
 * Adds up the enabled lights of a world, each colour weighted by its intensity.
 */
#include "host/render/light.hpp"

#include "host/render/registry.hpp"

namespace host {

Color Light::sceneColor(const World& world)
{
    const auto& lights = Registry<Light>::of(world);
    if (lights.empty()) return {1, 1, 1, 1};
    Color sum{0, 0, 0, 1};
    for (const Light* l : lights) {
        sum.r += l->color.r * l->intensity;
        sum.g += l->color.g * l->intensity;
        sum.b += l->color.b * l->intensity;
    }
    // Not clamped: two white lights of intensity 1 give 2 a channel.
    return sum;
}

void Light::onEnable() { Registry<Light>::add(*this); }

void Light::onDisable() { Registry<Light>::remove(*this); }

} // namespace host
