/*
 * Stores the table as bit masks, one row per layer. Setting a pair writes both mirrored bits, so a
 * lookup needs only one row.
 */
#include "host/physics/layers.hpp"

#include <string>

#include "host/core/log.hpp"

namespace host::physics {

bool LayerMatrix::collides(int a, int b) const
{
    if (!valid(a) || !valid(b)) return true;
    // Layer 3 against 5 reads bit 5 of rows_[3].
    return (rows_[a] >> b) & 1u;
}

bool LayerMatrix::set(int a, int b, bool collide)
{
    if (!valid(a) || !valid(b)) {
        logError("Layer collision not set: layers are 0 to 31, not " + std::to_string(a) + " and " + std::to_string(b));
        return false;
    }
    auto apply = [collide](std::uint32_t& row, int bit) { row = collide ? row | (1u << bit) : row & ~(1u << bit); };
    apply(rows_[a], b);
    apply(rows_[b], a);
    return true;
}

} // namespace host::physics
