#pragma once
#include <map>
#include <string>
#include <string_view>

#include "host/core/math.hpp"

namespace host {

// A stable number for a property name, the same for the whole run.
int propertyId(std::string_view name);

// Named colour and float properties shared by everything drawn with this material. The
// renderer honours "_Color" (tint), "_Intensity" (brightness, beyond 1 too), "_ScrollY"
// and "_Speed" (vertical texture offset, and its change per second); a post-processing
// pass reads whatever its shader needs.
class Material {
public:
    explicit Material(std::string shader = "Sprites/Default") : shader_(std::move(shader)) {}

    const std::string& shader() const { return shader_; }

    void setFloat(int id, float value) { floats_[id] = value; }
    void setFloat(std::string_view name, float value) { setFloat(propertyId(name), value); }
    float getFloat(int id, float fallback = 0) const;
    float getFloat(std::string_view name, float fallback = 0) const { return getFloat(propertyId(name), fallback); }

    void setColor(int id, Color value) { colors_[id] = value; }
    void setColor(std::string_view name, Color value) { setColor(propertyId(name), value); }
    Color getColor(int id, Color fallback = {}) const;
    Color getColor(std::string_view name, Color fallback = {}) const { return getColor(propertyId(name), fallback); }

    // Lit world sprites take the colour of the scene's lights.
    bool lit = false;

private:
    std::string shader_;
    std::map<int, float> floats_;
    std::map<int, Color> colors_;
};

// What a material does to the picture drawn with it at `time` seconds of game time.
struct MaterialLook {
    Color tint{1, 1, 1, 1}; // "_Color" times "_Intensity" on red, green and blue
    float scroll = 0;       // "_ScrollY" + "_Speed" * time, in heights of the picture
    bool lit = false;
};
MaterialLook lookOf(const Material* material, float time);

} // namespace host
