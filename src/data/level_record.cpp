/*
 * Describes a level record with two tables: `fields` ties XML names to members for reading and
 * writing, and `bounds` gives the range and fallback of the real fields. The catalogue applies
 * `bounds` after the XML has been read, so a record built in code is not checked by it. Each table
 * is built on its first call and shared by later ones.
 */
#include "data/level_record.hpp"

#include <limits>

namespace data {

const host::XmlFields<LevelRecord>& LevelRecord::fields()
{
    // The quoted names are the file format, and some differ from their member, as "Obj1_Value"
    // does from `objective1Value`. Renaming a member is harmless to existing files, but changing a
    // quoted name stops them from filling that field. `name` is an attribute of the record, not a
    // child element, and `AnimalType` goes through the name table, so the file holds a word such
    // as "Cow".
    static const auto table = host::XmlFields<LevelRecord>()
                                  .attribute("name", &LevelRecord::name)
                                  .element("Obj1_Value", &LevelRecord::objective1Value)
                                  .element("Obj2_Value", &LevelRecord::objective2Value)
                                  .element("Obj3_Value", &LevelRecord::objective3Value)
                                  .element("Objective1", &LevelRecord::Objective1)
                                  .element("Objective2", &LevelRecord::Objective2)
                                  .element("Objective3", &LevelRecord::Objective3)
                                  .element("DialogTEXTPerso01", &LevelRecord::DialogTEXTPerso01)
                                  .element("DialogTEXTPerso02", &LevelRecord::DialogTEXTPerso02)
                                  .element("DialogTEXTPerso03", &LevelRecord::DialogTEXTPerso03)
                                  .element("DialogTEXTPerso04", &LevelRecord::DialogTEXTPerso04)
                                  .element("DialogTEXTPerso05", &LevelRecord::DialogTEXTPerso05)
                                  .element("DialogTEXTPerso06", &LevelRecord::DialogTEXTPerso06)
                                  .element("DialogTEXTPerso07", &LevelRecord::DialogTEXTPerso07)
                                  .element("DialogTEXTPerso08", &LevelRecord::DialogTEXTPerso08)
                                  .element("DialogTEXTPerso09", &LevelRecord::DialogTEXTPerso09)
                                  .element("DialogTEXTPerso10", &LevelRecord::DialogTEXTPerso10)
                                  .element("Piskel", &LevelRecord::Piskel)
                                  .element("BkgFAR", &LevelRecord::BkgFAR)
                                  .element("BkgNEAR", &LevelRecord::BkgNEAR)
                                  .element("BkgCLOSE", &LevelRecord::BkgCLOSE)
                                  .element("BkgMusic", &LevelRecord::BkgMusic)
                                  .element("AnimalType", &LevelRecord::AnimalType, ANIMAL_KIND_NAMES)
                                  .element("LightR", &LevelRecord::LightR)
                                  .element("LightG", &LevelRecord::LightG)
                                  .element("LightB", &LevelRecord::LightB)
                                  .element("TimeInSec", &LevelRecord::TimeInSec);
    return table;
}

std::span<const FieldBounds<LevelRecord>> LevelRecord::bounds()
{
    // A default-built record supplies the light fallbacks, so they follow the member initialisers
    // in the class. It must come before the table, which copies from it.
    static const LevelRecord defaults;
    // The light is drawn clamped to 0..1, so any finite value draws.
    constexpr float lowest = std::numeric_limits<float>::lowest(), highest = std::numeric_limits<float>::max();
    // Static because the returned span only points at these rows. Both limits are inclusive: a
    // clock of 3600 stays, 3601 becomes 0, and -5 is in range and stays -5. The light limits let
    // every finite value through and still refuse an infinity or NaN.
    static const FieldBounds<LevelRecord> table[] = {
        {"LightR", &LevelRecord::LightR, lowest, highest, defaults.LightR, "the level takes its default light"},
        {"LightG", &LevelRecord::LightG, lowest, highest, defaults.LightG, "the level takes its default light"},
        {"LightB", &LevelRecord::LightB, lowest, highest, defaults.LightB, "the level takes its default light"},
        // 0, as a clock of 0 or below: the level's default time
        {"TimeInSec", &LevelRecord::TimeInSec, -LONGEST_CLOCK_SECONDS, LONGEST_CLOCK_SECONDS, 0,
         "the level runs with its default time"},
    };
    return table;
}

} // namespace data
