#include "data/ship_record.hpp"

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

} // namespace data
