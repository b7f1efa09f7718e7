#pragma once
#include <array>
#include <cstdint>

namespace host::physics {

// Which collision layers touch which: a symmetric 32 x 32 table, all true until set.
// Layers outside 0 to 31 touch everything and cannot be set.
class LayerMatrix {
public:
    static constexpr int layerCount = 32;
    bool collides(int a, int b) const;
    // False for a layer out of range (logged).
    bool set(int a, int b, bool collide);

private:
    static bool valid(int layer) { return layer >= 0 && layer < layerCount; }
    std::array<std::uint32_t, layerCount> rows_ = filled();
    static constexpr std::array<std::uint32_t, layerCount> filled()
    {
        std::array<std::uint32_t, layerCount> rows{};
        rows.fill(~0u);
        return rows;
    }
};

} // namespace host::physics
