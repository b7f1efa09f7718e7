/*
 * Maps the members of a level record to their names in the XML, in a single table that the level
 * catalogue nests inside its own to read and write each "Profil" entry. The record's name is an
 * attribute of its element, while the other members are child elements. The quoted names are the
 * file format: changing one breaks the match with existing catalogues, whereas a member can be
 * renamed as long as its string stays. A new member needs an entry here too, or it is neither
 * loaded nor saved.
 */
#include "data/profil.hpp"

namespace data {

const host::XmlFields<Profil>& Profil::fields()
{
    // Built once, on the first call, and shared by later ones. AnimalType also passes its table of
    // names, because the file holds the species as text; a new species therefore needs a row in
    // that table.
    static const auto table = host::XmlFields<Profil>()
                                  .attribute("name", &Profil::name)
                                  .element("Obj1_Value", &Profil::Obj1_Value)
                                  .element("Obj2_Value", &Profil::Obj2_Value)
                                  .element("Obj3_Value", &Profil::Obj3_Value)
                                  .element("Objective1", &Profil::Objective1)
                                  .element("Objective2", &Profil::Objective2)
                                  .element("Objective3", &Profil::Objective3)
                                  .element("DialogTEXTPerso01", &Profil::DialogTEXTPerso01)
                                  .element("DialogTEXTPerso02", &Profil::DialogTEXTPerso02)
                                  .element("DialogTEXTPerso03", &Profil::DialogTEXTPerso03)
                                  .element("DialogTEXTPerso04", &Profil::DialogTEXTPerso04)
                                  .element("DialogTEXTPerso05", &Profil::DialogTEXTPerso05)
                                  .element("DialogTEXTPerso06", &Profil::DialogTEXTPerso06)
                                  .element("DialogTEXTPerso07", &Profil::DialogTEXTPerso07)
                                  .element("DialogTEXTPerso08", &Profil::DialogTEXTPerso08)
                                  .element("DialogTEXTPerso09", &Profil::DialogTEXTPerso09)
                                  .element("DialogTEXTPerso10", &Profil::DialogTEXTPerso10)
                                  .element("Piskel", &Profil::Piskel)
                                  .element("BkgFAR", &Profil::BkgFAR)
                                  .element("BkgNEAR", &Profil::BkgNEAR)
                                  .element("BkgCLOSE", &Profil::BkgCLOSE)
                                  .element("BkgMusic", &Profil::BkgMusic)
                                  .element("AnimalType", &Profil::AnimalType, ANIMAL2_TYPE_NAMES)
                                  .element("LightR", &Profil::LightR)
                                  .element("LightG", &Profil::LightG)
                                  .element("LightB", &Profil::LightB)
                                  .element("TimeInSec", &Profil::TimeInSec);
    return table;
}

} // namespace data
