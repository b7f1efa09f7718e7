#pragma once
#include "host/store/result.hpp"
#include "host/store/xml_enum_name.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace host {

// Element and attribute texts of the fields a record can hold: integers in decimal, reals in
// invariant notation whatever the C locale (exponent allowed), texts as they are. Parsing
// ignores surrounding XML whitespace for numbers and is false when the text is no such value.
namespace xmltext {
std::string_view trim(std::string_view text);
bool parse(std::string_view text, std::int32_t& value);
bool parse(std::string_view text, float& value);
bool parse(std::string_view text, std::string& value);
bool parse(std::string_view text, std::optional<std::string>& value);
std::optional<std::string> format(std::int32_t value);
std::optional<std::string> format(float value);
std::optional<std::string> format(const std::string& value);
std::optional<std::string> format(const std::optional<std::string>& value); // none: left out
} // namespace xmltext

// The field table of one record type with the type erased, as the reader and writer walk it.
struct XmlShape {
    struct Scalar {
        bool attribute = false;
        std::function<bool(void* record, std::string_view text)> parse;
        std::function<std::optional<std::string>(const void* record)> format;
    };
    struct List {
        std::string itemName;
        std::shared_ptr<const XmlShape> item;
        std::function<void(void* record)> makePresent;
        std::function<void*(void* record)> append;
        std::function<std::optional<std::vector<const void*>>(const void* record)> items; // none: absent
    };
    struct Field {
        std::string name;
        std::variant<Scalar, List> kind;
    };
    std::vector<Field> fields;
};

// The field table of record type R: XML names mapped to members, in declaration order.
// Reading matches children by name in any order, skips unknown names and leaves the record's
// defaults where a name is missing; writing follows the table's order.
template <class R>
class XmlFields {
public:
    template <class T>
    XmlFields& attribute(std::string name, T R::*member)
    {
        return add(std::move(name), scalar(true, member));
    }

    template <class T>
    XmlFields& element(std::string name, T R::*member)
    {
        return add(std::move(name), scalar(false, member));
    }

    // An enumeration written as its member name.
    template <class E>
        requires std::is_enum_v<E>
    XmlFields& element(std::string name, E R::*member, std::span<const XmlEnumName<std::type_identity_t<E>>> names)
    {
        std::vector<XmlEnumName<E>> table(names.begin(), names.end());
        XmlShape::Scalar field;
        field.parse = [member, table](void* record, std::string_view text) {
            for (const auto& entry : table) {
                if (entry.name == xmltext::trim(text)) {
                    static_cast<R*>(record)->*member = entry.value;
                    return true;
                }
            }
            return false;
        };
        field.format = [member, table](const void* record) -> std::optional<std::string> {
            for (const auto& entry : table) {
                if (entry.value == static_cast<const R*>(record)->*member) return std::string(entry.name);
            }
            return std::nullopt;
        };
        return add(std::move(name), std::move(field));
    }

    // A list that may be absent: an element `name` holding one `itemName` element per item.
    template <class Item>
    XmlFields& list(std::string name, std::string itemName, std::optional<std::vector<Item>> R::*member,
                    const XmlFields<Item>& itemFields)
    {
        XmlShape::List field;
        field.itemName = std::move(itemName);
        field.item = std::make_shared<XmlShape>(itemFields.shape());
        field.makePresent = [member](void* record) {
            auto& items = static_cast<R*>(record)->*member;
            if (!items) items.emplace();
        };
        field.append = [member](void* record) -> void* { return &(static_cast<R*>(record)->*member)->emplace_back(); };
        field.items = [member](const void* record) -> std::optional<std::vector<const void*>> {
            const auto& items = static_cast<const R*>(record)->*member;
            if (!items) return std::nullopt;
            std::vector<const void*> pointers;
            for (const Item& item : *items) pointers.push_back(&item);
            return pointers;
        };
        return add(std::move(name), std::move(field));
    }

    const XmlShape& shape() const { return shape_; }

private:
    template <class T>
    static XmlShape::Scalar scalar(bool attribute, T R::*member)
    {
        XmlShape::Scalar field;
        field.attribute = attribute;
        field.parse = [member](void* record, std::string_view text) {
            return xmltext::parse(text, static_cast<R*>(record)->*member);
        };
        field.format = [member](const void* record) { return xmltext::format(static_cast<const R*>(record)->*member); };
        return field;
    }

    template <class Kind>
    XmlFields& add(std::string name, Kind kind)
    {
        shape_.fields.push_back({std::move(name), std::move(kind)});
        return *this;
    }

    XmlShape shape_;
};

// Reads a whole document whose root element is `rootName` into `record`; the error, naming
// `source`, when the text is not well formed, has another root, or holds an invalid value.
std::optional<std::string> readXmlDocument(std::string_view text, std::string_view rootName, const XmlShape& shape,
                                           void* record, std::string_view source);
std::string writeXmlDocument(std::string_view rootName, const XmlShape& shape, const void* record);
// Creates or replaces `file`; the error when it cannot be written completely.
std::optional<std::string> saveXmlDocument(const std::filesystem::path& file, std::string_view rootName,
                                           const XmlShape& shape, const void* record);

template <class R>
Result<R> readXml(std::string_view text, std::string_view rootName, const XmlFields<R>& fields, std::string_view source)
{
    R record{};
    auto error = readXmlDocument(text, rootName, fields.shape(), &record, source);
    if (error) return Result<R>::failure(std::move(*error));
    return Result<R>::success(std::move(record));
}

template <class R>
std::string writeXml(const R& record, std::string_view rootName, const XmlFields<R>& fields)
{
    return writeXmlDocument(rootName, fields.shape(), &record);
}

template <class R>
std::optional<std::string> saveXml(const std::filesystem::path& file, const R& record, std::string_view rootName,
                                   const XmlFields<R>& fields)
{
    return saveXmlDocument(file, rootName, fields.shape(), &record);
}

} // namespace host
