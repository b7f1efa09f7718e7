/*
 * Maps the members of a ship record to their names in the XML, as the table that the ship
 * catalogue nests inside its own for each "ProfilShip" entry. The quoted names must match the
 * file, and a member left out here would be neither read nor written.
 */
#include "data/profil_ship.hpp"

namespace data {

const host::XmlFields<ProfilShip>& ProfilShip::fields()
{
    // Built on the first call and reused by later ones.
    static const auto table = host::XmlFields<ProfilShip>()
                                  .attribute("name", &ProfilShip::name)
                                  .element("power", &ProfilShip::power)
                                  .element("percentPara", &ProfilShip::percentPara)
                                  .element("percentChoc", &ProfilShip::percentChoc)
                                  .element("centerZone", &ProfilShip::centerZone)
                                  .element("AngleAttaque", &ProfilShip::AngleAttaque)
                                  .element("RgB2D_Mass", &ProfilShip::RgB2D_Mass)
                                  .element("RgB2D_Drag", &ProfilShip::RgB2D_Drag)
                                  .element("RgB2D_GravityScale", &ProfilShip::RgB2D_GravityScale)
                                  .element("NameShip", &ProfilShip::NameShip)
                                  .element("dialog", &ProfilShip::dialog);
    return table;
}

} // namespace data
