#pragma once
#include "host/core/log.hpp"
#include "host/store/resources.hpp"
#include "host/store/result.hpp"
#include "host/store/xml_record.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// What the level and ship catalogues share: where they live and their document shape.
namespace data::catalogue {

inline constexpr std::string_view FOLDER = "XMLs/";
inline constexpr std::string_view ROOT = "Collection";

// Reads the text resource "XMLs/" + name as catalogue C; the error names the resource.
template <class C>
host::Result<C> load(std::string_view name)
{
    const std::string source = std::string(FOLDER).append(name);
    const auto text = host::resources().readText(source);
    if (!text) return host::Result<C>::failure(source + ": no such readable resource");
    auto loaded = host::readXml(*text, ROOT, C::fields(), source);
    if (!loaded) host::logError(loaded.error());
    return loaded;
}

template <class C>
std::optional<std::string> save(const C& container, const std::filesystem::path& path)
{
    return host::saveXml(path, container, ROOT, C::fields());
}

} // namespace data::catalogue
