/*
 * Checks that level and ship catalogues written as XML load into records, that bad input is
 * refused or replaced as expected, and that saved records load back equal. The fixture gives each
 * test an empty temporary assets root; a test writes a catalogue under its XMLs directory and
 * loads it by bare name through the shared resource roots. Most level tests go through loadLevel,
 * which wraps an element body in a catalogue of one record. Failures are looked for both in the
 * returned result and in the captured log. The shipped-catalogue test points the roots at the real
 * assets instead.
 */
#include "data/level_catalogue.hpp"
#include "data/catalogue_names.hpp"
#include "data/ship_catalogue.hpp"

#include "host/core/log.hpp"
#include "host/store/resources.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using data::AnimalKind;
using data::ANIMAL_KIND_NAMES;
using data::LevelCatalogue;
using data::ShipCatalogue;
using data::LevelRecord;
using data::ShipRecord;

namespace {

// A private assets root with the catalogues a test writes.
class CatalogueTest : public ::testing::Test {
protected:
    CatalogueTest()
    {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string, not a literal.
        std::string pattern = (fs::temp_directory_path() / "skyvale-data-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        // An ofstream creates a file but no directory, so XMLs has to exist before writeCatalogue
        // runs.
        fs::create_directories(root_ / "XMLs");
        host::resources().setRoots({root_});
    }
    ~CatalogueTest() override
    {
        // The roots outlive the fixture, so they are emptied before the directory they point to is
        // deleted.
        host::resources().setRoots({});
        fs::remove_all(root_);
    }

    // Takes the name without its extension, the same form that load() takes. Writing a name again
    // replaces the earlier contents, which the tests that loop over cases rely on.
    void writeCatalogue(const std::string& name, const std::string& text) const
    {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so a
        // load that follows sees the whole text. Binary mode keeps the bytes as given, which
        // matters for the malformed cases.
        std::ofstream(root_ / "XMLs" / (name + ".xml"), std::ios::binary) << text;
    }

    // The records are pasted in unescaped, so they must already be XML text.
    static std::string levels(const std::string& records)
    {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Collection><Profils>" + records +
               "</Profils></Collection>";
    }

    // One level record loaded from the given element body.
    LevelRecord loadLevel(const std::string& body, const std::string& attributes = "") const
    {
        // The attributes follow the tag name directly, so a non-empty string must begin with a
        // space: " name=\"A\"" gives <Profil name="A">.
        writeCatalogue("Level", levels("<Profil" + attributes + ">" + body + "</Profil>"));
        const auto loaded = LevelCatalogue::load("Level");
        EXPECT_TRUE(loaded) << loaded.error();
        // A default record stands in when the load fails or the count is not one. ASSERT cannot be
        // used here, as it needs a function that returns void.
        if (!loaded || loaded->Profils->size() != 1) return {};
        return loaded->Profils->front();
    }

    fs::path root_;
    // Loops over cases clear this before each load, so that a line logged for one case cannot
    // satisfy the check of the next.
    host::LogCapture log_;
};

using Elements = std::vector<std::pair<std::string, std::string>>;

// Keeps the order of the elements and escapes nothing, so a value holding an ampersand must be
// given as &amp;, as Objective2 is below.
std::string body(const Elements& elements)
{
    std::string text;
    for (const auto& [name, value] : elements) text += "<" + name + ">" + value + "</" + name + ">\n";
    return text;
}

// The values differ from one another and from the defaults tested below, so a skipped element or
// two swapped fields show up in a comparison. An element added here needs its counterpart in
// fullLevel().
const Elements FULL_LEVEL = {
    {"Obj1_Value", "120"},
    {"Obj2_Value", "340"},
    {"Obj3_Value", "610"},
    {"Objective1", "Find the farmers"},
    {"Objective2", "Two fingers level the ship &amp; keep it calm"},
    {"Objective3", "No bumps"},
    {"DialogTEXTPerso01", "one"},
    {"DialogTEXTPerso02", "two"},
    {"DialogTEXTPerso03", "three"},
    {"DialogTEXTPerso04", "four"},
    {"DialogTEXTPerso05", "five"},
    {"DialogTEXTPerso06", "six"},
    {"DialogTEXTPerso07", "seven"},
    {"DialogTEXTPerso08", "eight"},
    {"DialogTEXTPerso09", "nine"},
    {"DialogTEXTPerso10", "ten"},
    {"Piskel", "Level07"},
    {"BkgFAR", "far07"},
    {"BkgNEAR", "near07"},
    {"BkgCLOSE", "close07"},
    {"BkgMusic", "music07"},
    {"AnimalType", "Kangaroo"},
    {"LightR", "0.75"},
    {"LightG", "-1.5"},
    {"LightB", "1e-2"},
    {"TimeInSec", "95.5"},
};

// The record that FULL_LEVEL must load into: &amp; has become a plain ampersand and 1e-2 has
// become 0.01.
LevelRecord fullLevel()
{
    LevelRecord p;
    // The name is an attribute of the record's element, so it is not in FULL_LEVEL and tests pass
    // it to loadLevel separately.
    p.name = "Storm Valley";
    p.objective1Value = 120;
    p.objective2Value = 340;
    p.objective3Value = 610;
    p.Objective1 = "Find the farmers";
    p.Objective2 = "Two fingers level the ship & keep it calm";
    p.Objective3 = "No bumps";
    p.DialogTEXTPerso01 = "one";
    p.DialogTEXTPerso02 = "two";
    p.DialogTEXTPerso03 = "three";
    p.DialogTEXTPerso04 = "four";
    p.DialogTEXTPerso05 = "five";
    p.DialogTEXTPerso06 = "six";
    p.DialogTEXTPerso07 = "seven";
    p.DialogTEXTPerso08 = "eight";
    p.DialogTEXTPerso09 = "nine";
    p.DialogTEXTPerso10 = "ten";
    p.Piskel = "Level07";
    p.BkgFAR = "far07";
    p.BkgNEAR = "near07";
    p.BkgCLOSE = "close07";
    p.BkgMusic = "music07";
    p.AnimalType = AnimalKind::Kangaroo;
    p.LightR = 0.75f;
    p.LightG = -1.5f;
    p.LightB = 0.01f;
    p.TimeInSec = 95.5f;
    return p;
}

} // namespace

// An empty body still makes one record. Text fields then hold their own element's name, while the
// name, an attribute, stays unset rather than empty.
TEST_F(CatalogueTest, MissingLevelElementsKeepTheirDefaults)
{
    const LevelRecord p = loadLevel("");
    EXPECT_FALSE(p.name);
    EXPECT_EQ(p.objective1Value, -2);
    EXPECT_EQ(p.objective2Value, -2);
    EXPECT_EQ(p.objective3Value, -2);
    EXPECT_EQ(p.Objective1, "Objective1");
    EXPECT_EQ(p.Objective2, "Objective2");
    EXPECT_EQ(p.Objective3, "Objective3");
    EXPECT_EQ(p.DialogTEXTPerso01, "DialogTEXTPerso01");
    EXPECT_EQ(p.DialogTEXTPerso07, "DialogTEXTPerso07");
    EXPECT_EQ(p.DialogTEXTPerso10, "DialogTEXTPerso10");
    EXPECT_EQ(p.Piskel, "Piskel");
    EXPECT_EQ(p.BkgFAR, "BkgFAR");
    EXPECT_EQ(p.BkgNEAR, "BkgNEAR");
    EXPECT_EQ(p.BkgCLOSE, "BkgCLOSE");
    EXPECT_EQ(p.BkgMusic, "BkgMusic");
    EXPECT_EQ(p.AnimalType, AnimalKind::Girafe);
    EXPECT_FLOAT_EQ(p.LightR, 0.3f);
    EXPECT_FLOAT_EQ(p.LightG, 0.2f);
    EXPECT_FLOAT_EQ(p.LightB, 0.1f);
    EXPECT_FLOAT_EQ(p.TimeInSec, 21.0f);
}

TEST_F(CatalogueTest, OneMissingThresholdOrTimeLeavesOnlyThatDefault)
{
    const LevelRecord noSecond = loadLevel("<Obj1_Value>10</Obj1_Value><Obj3_Value>30</Obj3_Value>");
    EXPECT_EQ(noSecond.objective1Value, 10);
    EXPECT_EQ(noSecond.objective2Value, -2);
    EXPECT_EQ(noSecond.objective3Value, 30);
    // A written 0 is a value like any other: it must not be mistaken for a missing element, which
    // would give 21.
    EXPECT_FLOAT_EQ(loadLevel("<TimeInSec>0</TimeInSec>").TimeInSec, 0.0f);
    EXPECT_FLOAT_EQ(loadLevel("<Piskel>Level01</Piskel>").TimeInSec, 21.0f);
}

// A clock past an hour, or none at all, would count the level for ever and overflow its extra
// time: it is refused as it is read, and the level runs with its default time (as with 0).
TEST_F(CatalogueTest, AClockBeyondAnHourOrNoNumberIsRefusedAndLogged)
{
    // The limit itself is playable: 3600 is kept and 3600.5 is not. A negative time is not refused
    // for its sign alone, as -5 stays while -1e10 does not. A refused clock holds 0, not the 21 of
    // a missing element.
    const struct {
        const char* text;
        float kept; // what the record holds
        bool refused;
    } cases[] = {
        {"inf", 0, true},    {"1e10", 0, true}, {"nan", 0, true}, {"3600.5", 0, true}, {"-inf", 0, true}, {"-1e10", 0, true},
        {"3600", 3600, false}, {"95.5", 95.5f, false}, {"-5", -5, false}, {"0", 0, false},
    };
    for (const auto& c : cases) {
        log_.clear();
        const LevelRecord p = loadLevel(std::string("<TimeInSec>") + c.text + "</TimeInSec>");
        EXPECT_FLOAT_EQ(p.TimeInSec, c.kept) << c.text;
        // The 0 is the record's place in the list, as loadLevel writes a single one. The
        // comparison works both ways: a kept value must leave no such line.
        EXPECT_EQ(log_.containsError("level 0 has TimeInSec"), c.refused) << c.text;
    }
}

// Every real a catalogue gives reaches the physics, the light or the clock: a value the game
// cannot play is refused as it is read, with a line naming the record and the field, and the
// field takes its fallback; a value in range is kept as written.
TEST_F(CatalogueTest, EveryRealFieldRefusesValuesTheGameCannotPlay)
{
    // Some kept values sit on the limit: power 20 passes and 20.5 fails, percentPara 1 passes and
    // 1.5 fails. Kept values must not be 0, because 0 is what an unset ship field holds and the
    // check against `missing` could not tell them apart.
    const struct {
        const char* field;
        const char* kept;              // a value in range, kept
        // The same text is searched for in the log line, so a value must be spelled as the log
        // writes it, such as 1e+30.
        std::vector<const char*> refused; // each refused
    } cases[] = {
        {"power", "20", {"nan", "inf", "-inf", "1e+30", "-1", "20.5"}},
        {"percentPara", "1", {"nan", "inf", "-inf", "1e+30", "-0.1", "1.5"}},
        {"percentChoc", "0.64", {"nan", "inf", "-inf", "1e+30", "-1"}},
        {"centerZone", "-3", {"nan", "inf", "-inf"}},
        {"AngleAttaque", "-15.5", {"nan", "inf", "-inf", "1e+30", "91", "-91"}},
        {"RgB2D_Mass", "2.8", {"nan", "inf", "-inf", "1e+30", "-2.8"}},
        {"RgB2D_Drag", "0.205", {"nan", "inf", "-inf", "1e+30", "-0.2"}},
        {"RgB2D_GravityScale", "3.5", {"nan", "inf", "-inf", "1e+30", "-3.5"}},
    };
    // Two empty records come first so that the tested one has index 2; a log line that always said
    // 0 would fail. If the load fails, the record returned has no name and so cannot pass for
    // `missing`.
    auto ship = [this](const std::string& field, const std::string& value) {
        writeCatalogue("Ships", "<Collection><ProfilShips><ProfilShip/><ProfilShip/><ProfilShip name=\"Tamber\"><" + field +
                                    ">" + value + "</" + field + "></ProfilShip></ProfilShips></Collection>");
        const auto loaded = ShipCatalogue::load("Ships");
        EXPECT_TRUE(loaded) << loaded.error();
        return loaded && loaded->ProfilShips->size() == 3 ? (*loaded->ProfilShips)[2] : ShipRecord{};
    };
    // What a refused value must leave behind: the name is still loaded and the field keeps its
    // default, so one bad real costs neither the record nor the catalogue.
    ShipRecord missing;
    missing.name = "Tamber";
    for (const auto& c : cases) {
        log_.clear();
        const ShipRecord kept = ship(c.field, c.kept);
        EXPECT_NE(kept, missing) << c.field << " " << c.kept;
        EXPECT_FALSE(log_.containsError("refused")) << c.field << " " << c.kept;
        for (const char* value : c.refused) {
            log_.clear();
            EXPECT_EQ(ship(c.field, value), missing) << c.field << " " << value;
            EXPECT_TRUE(log_.containsError("XMLs/Ships: ship 2 has " + std::string(c.field) + " " + value))
                << c.field << " " << value;
        }
    }
    const struct {
        const char* field;
        // A pointer to member lets one loop read whichever field the element name sets.
        float LevelRecord::*member;
        // A refused light takes the value of a missing element, unlike a refused clock, which
        // takes 0.
        float fallback;
    } lights[] = {{"LightR", &LevelRecord::LightR, 0.3f}, {"LightG", &LevelRecord::LightG, 0.2f}, {"LightB", &LevelRecord::LightB, 0.1f}};
    for (const auto& light : lights) {
        EXPECT_FLOAT_EQ(loadLevel(std::string("<") + light.field + ">0.75</" + light.field + ">").*light.member, 0.75f);
        EXPECT_FLOAT_EQ(loadLevel(std::string("<") + light.field + ">-1.5</" + light.field + ">").*light.member, -1.5f);
        for (const char* value : {"nan", "inf", "-inf"}) { // drawn clamped, so only no number is refused
            log_.clear();
            const LevelRecord p = loadLevel(std::string("<") + light.field + ">" + value + "</" + light.field + ">");
            EXPECT_FLOAT_EQ(p.*light.member, light.fallback) << light.field << " " << value;
            EXPECT_TRUE(log_.containsError("level 0 has " + std::string(light.field) + " " + value)) << value;
        }
    }
}

// Comparing whole records catches a field that was dropped or put in the wrong place. The reversed
// list shows that elements are found by name, whatever their position.
TEST_F(CatalogueTest, EveryLevelFieldLoadsInDeclarationOrReverseOrder)
{
    Elements reversed = FULL_LEVEL;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(loadLevel(body(FULL_LEVEL), " name=\"Storm Valley\""), fullLevel());
    EXPECT_EQ(loadLevel(body(reversed), " name=\"Storm Valley\""), fullLevel());
}

TEST_F(CatalogueTest, EveryAnimalLoadsByMemberName)
{
    // The loop runs over the name table itself, so an animal added there is covered without a
    // change here.
    for (const auto& [value, name] : ANIMAL_KIND_NAMES) {
        EXPECT_EQ(loadLevel("<AnimalType>" + std::string(name) + "</AnimalType>").AnimalType, value) << name;
    }
}

TEST_F(CatalogueTest, UnknownElementsAndAttributesAreSkipped)
{
    // Something unknown stands at each depth: Version in the root, Comment among the records, Wind
    // and the difficulty attribute in the record. Comment must not count as a record, and the
    // lower-case piskel must not keep Piskel from reading Level02.
    writeCatalogue("Level", "<Collection xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                            "<Version>3</Version><Profils><Comment>x</Comment>"
                            "<Profil name=\"A\" difficulty=\"hard\"><Wind>7</Wind><piskel>lower</piskel>"
                            "<Piskel>Level02</Piskel></Profil></Profils></Collection>");
    const auto loaded = LevelCatalogue::load("Level");
    // ASSERT ends the test here on a failed load, since the lines below dereference the result.
    ASSERT_TRUE(loaded) << loaded.error();
    ASSERT_EQ(loaded->Profils->size(), 1u);
    EXPECT_EQ(loaded->Profils->front().name, "A");
    EXPECT_EQ(loaded->Profils->front().Piskel, "Level02");
}

TEST_F(CatalogueTest, RecordsKeepTheirListOrder)
{
    // Messages number records by their place in the list, from 0, so a changed order would change
    // which record a number means.
    writeCatalogue("Level", levels("<Profil name=\"zero\"/><Profil name=\"one\"/><Profil name=\"two\"/>"));
    const auto loaded = LevelCatalogue::load("Level");
    ASSERT_TRUE(loaded) << loaded.error();
    ASSERT_EQ(loaded->Profils->size(), 3u);
    EXPECT_EQ((*loaded->Profils)[0].name, "zero");
    EXPECT_EQ((*loaded->Profils)[2].name, "two");
}

TEST_F(CatalogueTest, EmptyAndAbsentListsAreTold)
{
    // An empty list may be written self-closed or as a pair of tags. Both lists share one file,
    // and each catalogue type reads its own.
    writeCatalogue("Empty", "<Collection><Profils/><ProfilShips></ProfilShips></Collection>");
    writeCatalogue("Absent", "<Collection/>");
    const auto emptyLevels = LevelCatalogue::load("Empty");
    const auto emptyShips = ShipCatalogue::load("Empty");
    const auto absentLevels = LevelCatalogue::load("Absent");
    const auto absentShips = ShipCatalogue::load("Absent");
    // A list that is absent altogether is no error: all four loads succeed.
    ASSERT_TRUE(emptyLevels && emptyShips && absentLevels && absentShips);
    // An empty list gives a set optional with no records, an absent one an unset optional. Code
    // using a catalogue has to test the optional before it asks for the size.
    ASSERT_TRUE(emptyLevels->Profils);
    EXPECT_TRUE(emptyLevels->Profils->empty());
    ASSERT_TRUE(emptyShips->ProfilShips);
    EXPECT_TRUE(emptyShips->ProfilShips->empty());
    EXPECT_FALSE(absentLevels->Profils);
    EXPECT_FALSE(absentShips->ProfilShips);
}

TEST_F(CatalogueTest, ShipRecordsSetNothingByDefault)
{
    // The first record is bare and the second sets every field. Its elements stand in another
    // order than the members of ShipRecord, and percentChoc uses an upper-case exponent.
    writeCatalogue("Ships", "<Collection><ProfilShips><ProfilShip/>"
                            "<ProfilShip name=\"Orvel\"><dialog>Hold on!</dialog><power>1.25</power>"
                            "<RgB2D_GravityScale>0.8</RgB2D_GravityScale><percentPara>0.5</percentPara>"
                            "<NameShip>Kestrel</NameShip><percentChoc>2E-1</percentChoc><centerZone>3</centerZone>"
                            "<AngleAttaque>-15.5</AngleAttaque><RgB2D_Mass>2</RgB2D_Mass><RgB2D_Drag>0.05</RgB2D_Drag>"
                            "</ProfilShip></ProfilShips></Collection>");
    const auto loaded = ShipCatalogue::load("Ships");
    ASSERT_TRUE(loaded) << loaded.error();
    ASSERT_EQ(loaded->ProfilShips->size(), 2u);
    // A reference into `loaded`, valid only as long as that result lives.
    const ShipRecord& placeholder = (*loaded->ProfilShips)[0];
    EXPECT_FALSE(placeholder.name);
    EXPECT_FALSE(placeholder.NameShip);
    EXPECT_FALSE(placeholder.dialog);
    for (float value : {placeholder.power, placeholder.percentPara, placeholder.percentChoc, placeholder.centerZone,
                        placeholder.AngleAttaque, placeholder.bodyMass, placeholder.bodyDrag,
                        placeholder.bodyGravityScale}) {
        // Exact comparison is right here, because the zeros are defaults and not results of
        // arithmetic.
        EXPECT_EQ(value, 0.0f);
    }
    // The values go in by member position: name, power, percentPara, percentChoc, centerZone,
    // AngleAttaque, mass, drag, gravity scale, NameShip, dialog. Swapping two float members of
    // ShipRecord would still compile but change what this record means.
    const ShipRecord expected{"Orvel", 1.25f, 0.5f, 0.2f, 3.0f, -15.5f, 2.0f, 0.05f, 0.8f, "Kestrel", "Hold on!"};
    EXPECT_EQ((*loaded->ProfilShips)[1], expected);
}

TEST_F(CatalogueTest, MissingCatalogueFailsNamingIt)
{
    // This local hides the fixture's levels() helper for the rest of the test.
    const auto levels = LevelCatalogue::load("Profil_newIT");
    const auto ships = ShipCatalogue::load("ProfilShip_newIT");
    ASSERT_FALSE(levels);
    ASSERT_FALSE(ships);
    // The message names the catalogue by its path under the root, without the extension.
    EXPECT_NE(levels.error().find("XMLs/Profil_newIT"), std::string::npos) << levels.error();
    EXPECT_NE(ships.error().find("XMLs/ProfilShip_newIT"), std::string::npos) << ships.error();
    EXPECT_TRUE(log_.containsError("XMLs/Profil_newIT"));
}

TEST_F(CatalogueTest, MalformedCatalogueFailsWithTheParseError)
{
    // A value that cannot be parsed fails the whole catalogue, whereas a real that parses but is
    // out of range is only replaced. So "21s", a number in place of an animal's name, an unknown
    // animal and an integer too large for 32 bits all end the load.
    const struct {
        const char* text;
        // Found anywhere in the message. For the control characters only the catalogue's name is
        // required, which leaves the parser's wording open.
        const char* fragment;
    } cases[] = {
        {"<Collection><Profils><Profil>", "XMLs/Broken: Start-end tags mismatch at offset"},
        {"", "XMLs/Broken: No document element found at offset 0"},
        {"\x01\x02garbage", "XMLs/Broken: "},
        {"<Container><Profils/></Container>", "root element is <Container>, expected <Collection>"},
        {"<Collection><Profils><Profil><TimeInSec>21s</TimeInSec></Profil></Profils></Collection>",
         "invalid value \"21s\" in <TimeInSec> of <Profil>"},
        {"<Collection><Profils><Profil><AnimalType>1</AnimalType></Profil></Profils></Collection>",
         "invalid value \"1\" in <AnimalType>"},
        {"<Collection><Profils><Profil><AnimalType>Dragon</AnimalType></Profil></Profils></Collection>",
         "invalid value \"Dragon\" in <AnimalType>"},
        {"<Collection><Profils><Profil><Obj1_Value>99999999999</Obj1_Value></Profil></Profils></Collection>",
         "invalid value \"99999999999\" in <Obj1_Value>"},
    };
    for (const auto& c : cases) {
        // Each case reuses one name, so load() has to read the file anew every time.
        writeCatalogue("Broken", c.text);
        log_.clear();
        const auto loaded = LevelCatalogue::load("Broken");
        ASSERT_FALSE(loaded) << c.text;
        EXPECT_NE(loaded.error().find(c.fragment), std::string::npos) << loaded.error();
        EXPECT_TRUE(log_.containsError(loaded.error())) << "the failure is logged too";
    }
}

TEST_F(CatalogueTest, SavedCataloguesLoadBackTheSame)
{
    LevelCatalogue levels;
    // The list starts unset and must be created before push_back can reach it.
    levels.Profils.emplace();
    for (int n = 0; n < 30; ++n) {
        LevelRecord p = fullLevel();
        // Quotes, angle brackets and ampersands have a meaning in XML, so saving must escape them
        // and loading must turn them back.
        p.name = "Level \"" + std::to_string(n) + "\" <&>";
        p.objective1Value = n * 100;
        // Steps of 0.1, from 20 up to 22.9, mostly have no exact binary form. The saved decimals
        // need enough digits to give back the identical float.
        p.TimeInSec = 20.0f + 0.1f * static_cast<float>(n);
        // The remainder wraps round, so the table may hold fewer than 30 animals.
        p.AnimalType = ANIMAL_KIND_NAMES[n % ANIMAL_KIND_NAMES.size()].value;
        levels.Profils->push_back(p);
    }
    // A record left at its defaults checks that an unset name survives saving as well.
    levels.Profils->push_back(LevelRecord{});
    ShipCatalogue ships;
    ships.ProfilShips = std::vector<ShipRecord>{ShipRecord{}, ShipRecord{"Tamber", 1.1f, 0.3f, 0.7f, 1.0f, 30.0f,
                                                                         1.5f, 0.2f, 1.3f, "Albatross", "Easy."}};

    // save() returns no value on success and the error text on failure, so nullopt is the good
    // outcome and a plain truth test would mean the reverse.
    ASSERT_EQ(levels.save(root_ / "XMLs/SavedLevels.xml"), std::nullopt);
    ASSERT_EQ(ships.save(root_ / "XMLs/SavedShips.xml"), std::nullopt);
    const auto levelsAgain = LevelCatalogue::load("SavedLevels");
    const auto shipsAgain = ShipCatalogue::load("SavedShips");
    ASSERT_TRUE(levelsAgain) << levelsAgain.error();
    ASSERT_TRUE(shipsAgain) << shipsAgain.error();
    EXPECT_EQ(*levelsAgain->Profils, *levels.Profils);
    EXPECT_EQ(*shipsAgain->ProfilShips, *ships.ProfilShips);

    // The new contents are far shorter than the old, so anything left over from the earlier file
    // would break the load. The unset list must come back unset, not as an empty list.
    ASSERT_EQ(LevelCatalogue{}.save(root_ / "XMLs/SavedLevels.xml"), std::nullopt) << "replaces the earlier contents";
    const auto absent = LevelCatalogue::load("SavedLevels");
    ASSERT_TRUE(absent);
    EXPECT_FALSE(absent->Profils);
}

TEST_F(CatalogueTest, SaveToAnUnwritablePathReportsIt)
{
    // The root is new and holds only XMLs, so these parent directories are sure to be missing.
    const auto error = LevelCatalogue{}.save(root_ / "no/such/dir/Profil.xml");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("no/such/dir/Profil.xml"), std::string::npos) << *error;
    // The root is a directory and cannot be written as a file.
    EXPECT_TRUE(ShipCatalogue{}.save(root_));
}

TEST_F(CatalogueTest, RealsInExponentForm)
{
    // Covers both cases of the letter and exponents with a minus, a plus, a leading zero or no
    // sign.
    const LevelRecord p = loadLevel("<LightR>3e-1</LightR><LightG>2.5E-01</LightG><LightB>1E0</LightB>"
                               "<TimeInSec>2.1e+1</TimeInSec>");
    EXPECT_FLOAT_EQ(p.LightR, 0.3f);
    EXPECT_FLOAT_EQ(p.LightG, 0.25f);
    EXPECT_FLOAT_EQ(p.LightB, 1.0f);
    EXPECT_FLOAT_EQ(p.TimeInSec, 21.0f);
}

namespace {

// Switches the C locale to one that writes reals with a decimal comma, compiling one into a
// private directory when the system has none installed.
class CommaLocale {
public:
    // With a null name setlocale only reports the current locale. Its result may be overwritten by
    // a later call, so it is copied before the body makes one.
    explicit CommaLocale(const fs::path& scratch) : previous_(std::setlocale(LC_ALL, nullptr))
    {
        // Systems spell the same locale differently. The first name that is accepted ends the
        // search, and nothing needs compiling.
        for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_ALL, name)) return;
        }
        const fs::path dir = scratch / "locales";
        fs::create_directories(dir);
        const std::string command =
            "localedef -i de_DE -f UTF-8 " + (dir / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
        // localedef can exit with a non-zero status after mere warnings, so the presence of its
        // output decides. With neither, the locale stays unchanged and active() is false.
        if (std::system(command.c_str()) != 0 && !fs::exists(dir / "de_DE.UTF-8")) return;
        ::setenv("LOCPATH", dir.c_str(), 1);
        // The C library consults LOCPATH during this call, so the variable is set only around it.
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        ::unsetenv("LOCPATH");
    }
    // The locale belongs to the whole process, so it must be put back for the tests that follow.
    ~CommaLocale() { std::setlocale(LC_ALL, previous_.c_str()); }

    // Asks the locale in force instead of recording success, which gives the right answer for
    // every way out of the constructor.
    bool active() const { return std::string_view(std::localeconv()->decimal_point) == ","; }

private:
    std::string previous_;
};

} // namespace

TEST_F(CatalogueTest, RealsUseThePointWhateverTheCLocale)
{
    // As a local it is destroyed before the fixture, so the old locale is back before the scratch
    // directory is removed.
    CommaLocale comma(root_);
    if (!comma.active()) GTEST_SKIP() << "no comma-decimal locale available";
    // Under a decimal comma strtof stops at the point and reads "0.5" as 0. Without this check the
    // test could pass in a locale that proves nothing.
    ASSERT_EQ(std::strtof("0.5", nullptr), 0.0f) << "the locale really reads a comma";

    const LevelRecord p = loadLevel("<LightR>0.3</LightR><LightG>1.5e-3</LightG><TimeInSec>22.22</TimeInSec>");
    EXPECT_FLOAT_EQ(p.LightR, 0.3f);
    EXPECT_FLOAT_EQ(p.LightG, 1.5e-3f);
    EXPECT_FLOAT_EQ(p.TimeInSec, 22.22f);

    // Saving runs under the comma locale too. The file is then read as plain text, since that
    // shows the point itself.
    LevelCatalogue saved;
    saved.Profils = std::vector<LevelRecord>{p};
    ASSERT_EQ(saved.save(root_ / "XMLs/Comma.xml"), std::nullopt);
    std::ifstream in(root_ / "XMLs/Comma.xml");
    // The braces keep this from being parsed as a function declaration.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("<LightR>0.3</LightR>"), std::string::npos) << text;
    EXPECT_NE(text.find("<TimeInSec>22.22</TimeInSec>"), std::string::npos) << text;
}

TEST_F(CatalogueTest, TheShippedCataloguesLoadInEveryLanguage)
{
    // Replaces the temporary root; the fixture's destructor still empties the roots afterwards.
    host::resources().setRoots({SKYVALE_ASSETS_DIR});
    for (auto language : {common::Language::English, common::Language::French, common::Language::German,
                          common::Language::Spanish, common::Language::Portuguese}) {
        const auto levels = LevelCatalogue::load(data::levelCatalogueName(language));
        const auto ships = ShipCatalogue::load(data::shipCatalogueName(language));
        ASSERT_TRUE(levels) << levels.error();
        ASSERT_TRUE(ships) << ships.error();
        EXPECT_EQ(levels->Profils->size(), 30u) << "one record per level";
        EXPECT_EQ(ships->ProfilShips->size(), 8u) << "a placeholder, then pilot values 1 to 7";
    }
}
