/*
 * Converts between XML text and records that are known only through an XmlShape, a table of names
 * and type-erased functions. Reading parses the text with pugixml, checks the root name, then
 * walks the elements and lets the matching field store each value. Writing walks the table instead
 * and builds a document from what the fields format. Lists make both directions recursive, since
 * an item has a shape of its own. Problems come back as message strings, and reading stops at the
 * first one.
 */
#include "host/store/xml_record.hpp"

#include <pugixml.hpp>

#include <array>
#include <cerrno>
#include "host/core/standard_library.hpp" // floating from_chars / to_chars
#include <fstream>
#include <sstream>
#include <system_error>

namespace host {

namespace xmltext {

namespace {

constexpr std::string_view XML_SPACE = " \t\r\n";

// Numbers may carry the explicit plus sign the XML number forms allow; from_chars does not.
std::string_view numberText(std::string_view text)
{
    text = trim(text);
    // "+5" becomes "5", but "+-5" and a lone "+" keep their plus, so that from_chars rejects them.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

// Succeeds only if the whole trimmed text is one number in range: "12a" stops before the end and
// "2147483648" overflows an int32, so both give false. The target is assigned last and keeps its
// old value on failure.
template <class T, class... Format>
bool parseNumber(std::string_view text, T& value, Format... format)
{
    text = numberText(text);
    T parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed, format...);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    value = parsed;
    return true;
}

// Without a format argument to_chars writes the shortest text that reads back as the same value,
// so 0.1f becomes "0.1" and 64 characters are ample.
template <class T>
std::string formatNumber(T value)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

// The result is a view into the caller's text. For " 42\n" the first kept index is 1 and the last
// is 2, so two characters from index 1 remain; text of nothing but whitespace gives an empty view.
std::string_view trim(std::string_view text)
{
    const auto first = text.find_first_not_of(XML_SPACE);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(XML_SPACE) - first + 1);
}

bool parse(std::string_view text, std::int32_t& value) { return parseNumber(text, value, 10); }
bool parse(std::string_view text, float& value) { return parseNumber(text, value, std::chars_format::general); }

bool parse(std::string_view text, std::string& value)
{
    value = text;
    return true;
}

// An element that is there but empty yields an empty string, which stays distinct from no value at
// all.
bool parse(std::string_view text, std::optional<std::string>& value)
{
    value = std::string(text);
    return true;
}

std::optional<std::string> format(std::int32_t value) { return formatNumber(value); }
std::optional<std::string> format(float value) { return formatNumber(value); }
std::optional<std::string> format(const std::string& value) { return value; }
std::optional<std::string> format(const std::optional<std::string>& value) { return value; }

} // namespace xmltext

namespace {

// The element's own text: its character data and CDATA sections, entities already decoded.
std::string textOf(const pugi::xml_node& element)
{
    // The pieces are joined in document order, so "a<![CDATA[b]]>c" reads as "abc"; text inside
    // child elements is not included.
    std::string text;
    for (const auto& child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

// An attribute and an element may share a name, so both name and sort must match. A list has no
// Scalar and therefore counts as an element. Null means the name is unknown, which the reader
// skips.
const XmlShape::Field* findField(const XmlShape& shape, std::string_view name, bool attribute)
{
    for (const auto& field : shape.fields) {
        const auto* scalar = std::get_if<XmlShape::Scalar>(&field.kind);
        const bool isAttribute = scalar && scalar->attribute;
        if (field.name == name && isAttribute == attribute) return &field;
    }
    return nullptr;
}

// Fills a record from an element tree. It keeps only a view of the source name, so that text must
// outlive it.
class Reader {
public:
    explicit Reader(std::string_view source) : source_(source) {}

    // Returns nothing on success, else the first error; fields read before the error stay stored
    // in the record. A scalar element that occurs twice is parsed twice, and the later value
    // replaces the earlier one.
    std::optional<std::string> record(const pugi::xml_node& element, const XmlShape& shape, void* record) const
    {
        for (const auto& attribute : element.attributes()) {
            const auto* field = findField(shape, attribute.name(), true);
            // std::get cannot throw here, because a search for an attribute returns scalar fields
            // only.
            if (field && !std::get<XmlShape::Scalar>(field->kind).parse(record, attribute.value())) {
                const std::string where = std::string("attribute \"") + attribute.name() + "\"";
                return invalid(attribute.value(), where, element, element);
            }
        }
        for (const auto& child : element.children()) {
            if (child.type() != pugi::node_element) continue;
            const auto* field = findField(shape, child.name(), false);
            if (!field) continue;
            // The variant's type picks the read overload: a scalar parses the child's text, a list
            // descends into its items.
            auto error = std::visit([&](const auto& kind) { return read(kind, child, record); }, field->kind);
            if (error) return error;
        }
        return std::nullopt;
    }

private:
    std::optional<std::string> read(const XmlShape::Scalar& field, const pugi::xml_node& element, void* record) const
    {
        const std::string text = textOf(element);
        if (field.parse(record, text)) return std::nullopt;
        return invalid(text, std::string("<") + element.name() + ">", element.parent(), element);
    }

    std::optional<std::string> read(const XmlShape::List& field, const pugi::xml_node& element, void* record) const
    {
        // Done before the loop so that a list element without items gives a present, empty list.
        // If the list element is repeated, its items are added to the same list.
        field.makePresent(record);
        for (const auto& item : element.children(field.itemName.c_str())) {
            // The pointer from append is valid only until the next append, which may move the
            // items, so each item is read completely before another is added.
            if (auto error = this->record(item, *field.item, field.append(record))) return error;
        }
        return std::nullopt;
    }

    std::string invalid(std::string_view text, const std::string& where, const pugi::xml_node& owner,
                        const pugi::xml_node& at) const
    {
        return std::string(source_) + ": invalid value \"" + std::string(text) + "\" in " + where + " of <" +
               owner.name() + "> at offset " + std::to_string(at.offset_debug());
    }

    std::string_view source_;
};

// Appends the fields in table order. A field whose format gives nothing is left out, and reading
// it back then leaves the record's default.
void writeRecord(pugi::xml_node& element, const XmlShape& shape, const void* record)
{
    for (const auto& field : shape.fields) {
        if (const auto* scalar = std::get_if<XmlShape::Scalar>(&field.kind)) {
            const auto text = scalar->format(record);
            if (!text) continue;
            if (scalar->attribute) {
                element.append_attribute(field.name.c_str()).set_value(text->c_str());
            } else {
                element.append_child(field.name.c_str()).text().set(text->c_str());
            }
            continue;
        }
        const auto& list = std::get<XmlShape::List>(field.kind);
        const auto items = list.items(record);
        // An absent list writes no element, while an empty one writes an element without items, so
        // the two stay different when read back.
        if (!items) continue;
        auto listElement = element.append_child(field.name.c_str());
        for (const void* item : *items) {
            auto itemElement = listElement.append_child(list.itemName.c_str());
            writeRecord(itemElement, *list.item, item);
        }
    }
}

} // namespace

std::optional<std::string> readXmlDocument(std::string_view text, std::string_view rootName, const XmlShape& shape,
                                           void* record, std::string_view source)
{
    pugi::xml_document document;
    // A text of nothing but spaces is still that text, not an empty one.
    const auto parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        return std::string(source) + ": " + parsed.description() + " at offset " + std::to_string(parsed.offset);
    }
    const auto root = document.document_element();
    // Checked before any field is read, so a document of another kind leaves the record untouched.
    if (rootName != root.name()) {
        return std::string(source) + ": root element is <" + root.name() + ">, expected <" + std::string(rootName) +
               ">";
    }
    return Reader(source).record(root, shape, record);
}

std::string writeXmlDocument(std::string_view rootName, const XmlShape& shape, const void* record)
{
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
    // pugixml wants a terminated string, which a string_view need not be, hence the copy.
    auto root = document.append_child(std::string(rootName).c_str());
    writeRecord(root, shape, record);
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

std::optional<std::string> saveXmlDocument(const std::filesystem::path& file, std::string_view rootName,
                                           const XmlShape& shape, const void* record)
{
    // The text is complete before the file is opened, because opening truncates it.
    const std::string text = writeXmlDocument(rootName, shape, record);
    // Cleared so that a leftover errno from an earlier call isn't reported as the cause; if it is
    // still 0 after a failure, the message gives no cause.
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffered data, so a write error may show only now; the stream is tested
    // afterwards.
    out.close();
    if (out) return std::nullopt;
    const int cause = errno;
    return "cannot write " + file.string() + (cause ? ": " + std::generic_category().message(cause) : std::string());
}

} // namespace host
