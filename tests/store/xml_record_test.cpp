/*
 * Pins down how records described by field tables are read from XML and written back. Two small
 * record types, one holding a list of the other, go through the read, write and save calls, and
 * each test checks either the resulting values or fragments of the error message. Most reading
 * tests wrap a snippet in the same root, list and item elements, so only the part under test
 * varies. The tables drive both directions, which is what the round-trip test relies on.
 */
#include "host/store/xml_record.hpp"

#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>

namespace {

enum class Colour { Red, Green, Blue };
// The tests expect colours to be matched by these names only: "1", the underlying value of Green,
// is refused.
constexpr std::array<host::XmlEnumName<Colour>, 3> COLOUR_NAMES = {{
    {Colour::Red, "Red"},
    {Colour::Green, "Green"},
    {Colour::Blue, "Blue"},
}};

// The plain fields default to something other than zero or empty, so a field the reader left alone
// can be told from one it cleared. The two optional texts start absent, which differs from present
// but empty.
struct Item {
    std::optional<std::string> label;
    std::int32_t count = -2;
    float weight = 0.5f;
    std::string note = "note";
    std::optional<std::string> extra;
    Colour colour = Colour::Green;

    bool operator==(const Item&) const = default;

    static const host::XmlFields<Item>& fields()
    {
        // Built once, on the first call, so the returned reference stays valid for the rest of the
        // run. The order of the calls matters: elements are written in the order they are declared
        // here.
        static const auto table = host::XmlFields<Item>()
                                      .attribute("label", &Item::label)
                                      .element("count", &Item::count)
                                      .element("weight", &Item::weight)
                                      .element("note", &Item::note)
                                      .element("extra", &Item::extra)
                                      .element("colour", &Item::colour, COLOUR_NAMES);
        return table;
    }
};

struct Box {
    std::optional<std::vector<Item>> items;

    static const host::XmlFields<Box>& fields()
    {
        static const auto table = host::XmlFields<Box>().list("Items", "Item", &Box::items, Item::fields());
        return table;
    }
};

// The last argument is the source name that error messages start with.
host::Result<Box> read(const std::string& text) { return host::readXml(text, "Collection", Box::fields(), "XMLs/Box"); }

// Reads one item from the text of its child elements. The body must not break the surrounding
// document unless a failure is wanted: a failed read is recorded here, then a default Item is
// returned so that the caller's comparison still has a record to work on.
Item readOne(const std::string& itemBody)
{
    const auto box = read("<Collection><Items><Item>" + itemBody + "</Item></Items></Collection>");
    // The streamed message is evaluated only when the expectation fails, so error() is not called
    // on a good result.
    EXPECT_TRUE(box) << box.error();
    if (!box || box->items->size() != 1) return {};
    return box->items->front();
}

} // namespace

TEST(XmlRecord, MissingFieldsKeepTheRecordDefaults)
{
    EXPECT_EQ(readOne(""), Item{});
}

TEST(XmlRecord, FieldsAreMatchedByNameInAnyOrder)
{
    const Item expected{"first", 7, 2.25f, "hello & goodbye", "more", Colour::Blue};
    const std::string forward = "<count>7</count><weight>2.25</weight><note>hello &amp; goodbye</note>"
                                "<extra>more</extra><colour>Blue</colour>";
    const std::string reversed = "<colour>Blue</colour><extra>more</extra><note>hello &amp; goodbye</note>"
                                 "<weight>2.25</weight><count>7</count>";
    // Both orders go into one document, so the second item also shows that nothing carries over
    // from the first.
    const auto box = read("<Collection><Items><Item label=\"first\">" + forward + "</Item><Item label=\"first\">" +
                          reversed + "</Item></Items></Collection>");
    ASSERT_TRUE(box) << box.error();
    ASSERT_EQ(box->items->size(), 2u);
    EXPECT_EQ((*box->items)[0], expected);
    EXPECT_EQ((*box->items)[1], expected);
}

TEST(XmlRecord, UnknownElementsAndAttributesAreSkipped)
{
    // Each decoy holds a count that must not win: 9 sits in an Item outside Items, 3 in an element
    // whose name differs in case, and 5 one level too deep. Only 4 is a direct child with the
    // exact name, and the comment beside it does not disturb its text.
    const auto box = read("<Collection xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><Other><Item><count>9</count></Item></Other>"
                          "<Items><Stray/><Item shade=\"dark\"><Count>3</Count><count>4<!-- c --></count>"
                          "<nested><count>5</count></nested></Item></Items></Collection>");
    ASSERT_TRUE(box) << box.error();
    ASSERT_EQ(box->items->size(), 1u);
    EXPECT_EQ(box->items->front().count, 4);
    EXPECT_FALSE(box->items->front().label);
}

TEST(XmlRecord, AbsentListDiffersFromEmptyList)
{
    // No Items element leaves the optional unset, while an empty one sets it to a vector of size
    // zero. Code using the list has to check for presence before it looks at the size.
    const auto absent = read("<Collection/>");
    const auto empty = read("<Collection><Items/></Collection>");
    ASSERT_TRUE(absent && empty);
    EXPECT_FALSE(absent->items.has_value());
    ASSERT_TRUE(empty->items.has_value());
    EXPECT_TRUE(empty->items->empty());
}

TEST(XmlRecord, NumbersInTheirXmlForms)
{
    // Surrounding spaces, a leading plus sign, a missing leading digit and either case of exponent
    // are all accepted.
    const struct {
        const char* text;
        float weight;
    } reals[] = {
        {"0.3", 0.3f}, {"-1.5", -1.5f}, {"1.5e-3", 1.5e-3f}, {"2E2", 200.0f}, {" 4 ", 4.0f}, {"+0.25", 0.25f},
        {".5", 0.5f},  {"21", 21.0f},
    };
    for (const auto& r : reals) {
        EXPECT_FLOAT_EQ(readOne(std::string("<weight>") + r.text + "</weight>").weight, r.weight) << r.text;
    }

    // Line breaks and tabs around the digits are ignored too. 2147483647 is the largest 32-bit
    // value; one more is refused in the invalid value test.
    const struct {
        const char* text;
        std::int32_t count;
    } integers[] = {{"0", 0}, {"-2", -2}, {"+12", 12}, {"\n 3000\t", 3000}, {"2147483647", 2147483647}};
    for (const auto& i : integers) {
        EXPECT_EQ(readOne(std::string("<count>") + i.text + "</count>").count, i.count) << i.text;
    }
}

TEST(XmlRecord, TextsKeepTheirSpacesAndEmptyElementsGiveEmptyTexts)
{
    EXPECT_EQ(readOne("<note>  two  spaces </note>").note, "  two  spaces ");
    // Text made only of spaces is kept, although pugixml drops such text under its default parse
    // options.
    EXPECT_EQ(readOne("<note>   </note>").note, "   ");
    // An element that is present but empty overrides the default "note"; only a missing element
    // keeps it.
    EXPECT_EQ(readOne("<note/>").note, "");
    EXPECT_EQ(readOne("<extra></extra>").extra, std::optional<std::string>(""));
    EXPECT_EQ(readOne("<note><![CDATA[<b>bold</b>]]></note>").note, "<b>bold</b>");
}

TEST(XmlRecord, InvalidValuesFailNamingSourceElementAndText)
{
    // The rows cover both syntax and range: 2147483648 is one past the 32-bit maximum, and 1e60 is
    // beyond a float's limit of about 3.4e38. Hexadecimal, a decimal comma and a doubled sign are
    // refused rather than read up to the first bad character.
    const struct {
        const char* body;
        const char* fragment;
    } cases[] = {
        {"<count>seven</count>", "\"seven\" in <count>"},
        {"<count>1.5</count>", "\"1.5\" in <count>"},
        {"<count>2147483648</count>", "\"2147483648\" in <count>"},
        {"<count></count>", "\"\" in <count>"},
        {"<count>0x10</count>", "\"0x10\" in <count>"},
        {"<weight>0,3</weight>", "\"0,3\" in <weight>"},
        {"<weight>1e60</weight>", "\"1e60\" in <weight>"},
        {"<weight>++1</weight>", "\"++1\" in <weight>"},
        {"<colour>Purple</colour>", "\"Purple\" in <colour>"},
        {"<colour>1</colour>", "\"1\" in <colour>"},
    };
    // <count>, <weight> and <colour> all start at the same offset in the document below.
    for (const auto& c : cases) {
        const auto box = read(std::string("<Collection><Items><Item>") + c.body + "</Item></Items></Collection>");
        ASSERT_FALSE(box) << c.body;
        EXPECT_NE(box.error().find("XMLs/Box: invalid value"), std::string::npos) << box.error();
        EXPECT_NE(box.error().find(c.fragment), std::string::npos) << box.error();
        // The opening tags take 12 + 7 + 6 = 25 characters, so the failing element's bracket is at
        // offset 25 and its name at 26. The reported offset is that of the name.
        EXPECT_NE(box.error().find("of <Item> at offset 26"), std::string::npos) << box.error();
    }
}

TEST(XmlRecord, MalformedDocumentsFailWithPugixmlsDescriptionAndOffset)
{
    // Fragments hold just the stable part of each message, and only the empty text pins its
    // offset, 0. The row with the other root name is well-formed XML, so it passes the parser and
    // fails on the name check instead.
    const struct {
        const char* text;
        const char* fragment;
    } cases[] = {
        {"", "XMLs/Box: No document element found at offset 0"},
        {"<Collection><Items>", "XMLs/Box: Start-end tags mismatch at offset"},
        {"<Collection><Items></Collection>", "XMLs/Box: Start-end tags mismatch"},
        {"not xml at all", "XMLs/Box: No document element found"},
        {"<Profils><Items/></Profils>", "XMLs/Box: root element is <Profils>, expected <Collection>"},
        {"<Collection a=\"1></Collection>", "XMLs/Box: Error parsing"},
    };
    for (const auto& c : cases) {
        const auto box = read(c.text);
        ASSERT_FALSE(box) << c.text;
        EXPECT_NE(box.error().find(c.fragment), std::string::npos) << box.error();
    }
}

TEST(XmlRecord, WriteThenReadGivesTheSameRecords)
{
    Box box;
    // The values sit where a round trip could lose something: characters that need escaping, both
    // ends of the 32-bit range, very small and very large floats, non-ASCII text and text of
    // spaces alone. The minimum is written as a subtraction because 2147483648 does not fit an
    // int.
    box.items = std::vector<Item>{
        Item{},
        Item{"a <b> & \"c\"", 2147483647, 1.0e-7f, "  spaced  ", std::nullopt, Colour::Red},
        Item{std::nullopt, -2147483647 - 1, -3.4e38f, "", std::string("x"), Colour::Blue},
        Item{"0.3", 0, 0.3f, "é ü ß", std::string(" "), Colour::Green},
    };
    const std::string text = host::writeXml(box, "Collection", Box::fields());
    const auto again = read(text);
    ASSERT_TRUE(again) << again.error() << "\n" << text;
    // The defaulted comparison is exact for floats, so the writer must give enough digits to
    // restore the same value.
    EXPECT_EQ(*again->items, *box.items);
}

TEST(XmlRecord, WritingFollowsDeclarationOrderAndLeavesOutAbsentTexts)
{
    Box box;
    box.items = std::vector<Item>{Item{"one", 3, 0.3f, "n", std::nullopt, Colour::Blue}};
    const std::string text = host::writeXml(box, "Collection", Box::fields());
    EXPECT_NE(text.find("<Collection>"), std::string::npos) << text;
    const char* inOrder[] = {"<Items>", "<Item label=\"one\">", "<count>3</count>", "<weight>0.3</weight>",
                             "<note>n</note>", "<colour>Blue</colour>"};
    // Each search starts where the previous piece was found, so a piece that appears only earlier
    // in the text fails the test.
    std::size_t at = 0;
    for (const char* piece : inOrder) {
        const auto found = text.find(piece, at);
        ASSERT_NE(found, std::string::npos) << piece << " after offset " << at << " in\n" << text;
        at = found;
    }
    // An absent optional leaves no element behind, not even an empty one, and the same goes for an
    // absent list. Reading the text back therefore gives absent again.
    EXPECT_EQ(text.find("extra"), std::string::npos) << text;
    EXPECT_EQ(host::writeXml(Box{}, "Collection", Box::fields()).find("Items"), std::string::npos);
}

TEST(XmlRecord, SaveReportsAFileThatCannotBeWritten)
{
    TempDir dir;
    Box box;
    box.items.emplace();
    // The returned optional holds an error message, so empty means success. This save shows that
    // the directory itself is writable, which leaves the missing subfolder as the cause of the
    // next failure.
    EXPECT_FALSE(host::saveXml(dir / "box.xml", box, "Collection", Box::fields()));
    const auto error = host::saveXml(dir / "missing/box.xml", box, "Collection", Box::fields());
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("cannot write"), std::string::npos) << *error;
    EXPECT_NE(error->find("missing/box.xml"), std::string::npos) << *error;
}
