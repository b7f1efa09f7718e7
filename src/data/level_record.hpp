#pragma once
#include "data/animal_kind.hpp"
#include "data/field_bounds.hpp"
#include "host/store/xml_record.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace data {

// One level's tuning and texts, by level number in the level catalogue. Each default is what a
// record keeps when its element is missing from the file.
class LevelRecord {
public:
    std::optional<std::string> name;
    std::int32_t objective1Value = -2;
    std::int32_t objective2Value = -2;
    std::int32_t objective3Value = -2;
    std::string Objective1 = "Objective1";
    std::string Objective2 = "Objective2";
    std::string Objective3 = "Objective3";
    std::string DialogTEXTPerso01 = "DialogTEXTPerso01";
    std::string DialogTEXTPerso02 = "DialogTEXTPerso02";
    std::string DialogTEXTPerso03 = "DialogTEXTPerso03";
    std::string DialogTEXTPerso04 = "DialogTEXTPerso04";
    std::string DialogTEXTPerso05 = "DialogTEXTPerso05";
    std::string DialogTEXTPerso06 = "DialogTEXTPerso06";
    std::string DialogTEXTPerso07 = "DialogTEXTPerso07";
    std::string DialogTEXTPerso08 = "DialogTEXTPerso08";
    std::string DialogTEXTPerso09 = "DialogTEXTPerso09";
    std::string DialogTEXTPerso10 = "DialogTEXTPerso10";
    std::string Piskel = "Piskel";
    std::string BkgFAR = "BkgFAR";
    std::string BkgNEAR = "BkgNEAR";
    std::string BkgCLOSE = "BkgCLOSE";
    std::string BkgMusic = "BkgMusic";
    AnimalKind AnimalType = AnimalKind::Girafe;
    float LightR = 0.3f;
    float LightG = 0.2f;
    float LightB = 0.1f;
    float TimeInSec = 21.0f;

    // The longest level clock a catalogue may give: a clock past it (either way), or one that is
    // no number, is refused as it is read (logged) and the level runs with its default time.
    static constexpr float LONGEST_CLOCK_SECONDS = 3600;

    bool operator==(const LevelRecord&) const = default;

    static const host::XmlFields<LevelRecord>& fields();
    // What each real field may hold.
    static std::span<const FieldBounds<LevelRecord>> bounds();
};

} // namespace data
