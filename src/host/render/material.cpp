/*
 * Stores material properties under small integer ids and reduces a material to the tint, scroll
 * and lit flag used for drawing.
 */
#include "host/render/material.hpp"

#include <unordered_map>

namespace host {

int propertyId(std::string_view name)
{
    static std::unordered_map<std::string, int> ids;
    // The size is read before the insertion, so ids start at 1; a known name keeps its id.
    auto [it, added] = ids.try_emplace(std::string(name), static_cast<int>(ids.size()) + 1);
    return it->second;
}

float Material::getFloat(int id, float fallback) const
{
    auto it = floats_.find(id);
    return it == floats_.end() ? fallback : it->second;
}

Color Material::getColor(int id, Color fallback) const
{
    auto it = colors_.find(id);
    return it == colors_.end() ? fallback : it->second;
}

MaterialLook lookOf(const Material* material, float time)
{
    if (!material) return {};
    static const int color = propertyId("_Color"), intensity = propertyId("_Intensity"),
                     scrollY = propertyId("_ScrollY"), speed = propertyId("_Speed");
    Color c = material->getColor(color, {1, 1, 1, 1});
    const float k = material->getFloat(intensity, 1);
    // Intensity leaves alpha alone and may pass 1: red 0.5 at intensity 3 gives 1.5.
    return {{c.r * k, c.g * k, c.b * k, c.a},
            material->getFloat(scrollY) + material->getFloat(speed) * time,
            material->lit};
}

} // namespace host
