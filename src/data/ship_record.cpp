/*
 * Two static tables tie a ShipRecord to its XML: one maps attributes and elements to the members
 * they fill, the other gives the float elements a range and a fallback. Both spell the element
 * name as the XML does, so a renamed element has to change in both, while the C++ member may
 * differ, as bodyMass does.
 */
#include "data/ship_record.hpp"

#include <limits>

namespace data {

const host::XmlFields<ShipRecord>& ShipRecord::fields()
{
    static const auto table = host::XmlFields<ShipRecord>()
                                  .attribute("name", &ShipRecord::name)
                                  .element("power", &ShipRecord::power)
                                  .element("percentPara", &ShipRecord::percentPara)
                                  .element("percentChoc", &ShipRecord::percentChoc)
                                  .element("centerZone", &ShipRecord::centerZone)
                                  .element("AngleAttaque", &ShipRecord::AngleAttaque)
                                  .element("RgB2D_Mass", &ShipRecord::bodyMass)
                                  .element("RgB2D_Drag", &ShipRecord::bodyDrag)
                                  .element("RgB2D_GravityScale", &ShipRecord::bodyGravityScale)
                                  .element("NameShip", &ShipRecord::NameShip)
                                  .element("dialog", &ShipRecord::dialog);
    return table;
}

// A refused value becomes 0 and isn't pulled to the nearest limit: percentPara 1.2 lies outside 0
// to 1 and is taken as 0, not 1.
std::span<const FieldBounds<ShipRecord>> ShipRecord::bounds()
{
    constexpr std::string_view missing = "the ship takes 0, as if it were missing";
    // Wide of every ship flown, narrow enough that thrust, falls and shocks stay in the physics' range.
    static const FieldBounds<ShipRecord> table[] = {
        {"power", &ShipRecord::power, 0, 20, 0, missing},
        {"percentPara", &ShipRecord::percentPara, 0, 1, 0, missing},
        {"percentChoc", &ShipRecord::percentChoc, 0, 10, 0, missing}, // the crash threshold takes at most 1
        {"centerZone", &ShipRecord::centerZone, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max(), 0,
         missing}, // kept, never flown
        {"AngleAttaque", &ShipRecord::AngleAttaque, -90, 90, 0, missing}, // below 0 the ship rolls the other way
        {"RgB2D_Mass", &ShipRecord::bodyMass, 0, 100, 0, missing},
        {"RgB2D_Drag", &ShipRecord::bodyDrag, 0, 100, 0, missing},
        {"RgB2D_GravityScale", &ShipRecord::bodyGravityScale, 0, 20, 0, missing},
    };
    // The span only points at the table; the table is static so that it outlives the call.
    return table;
}

} // namespace data
