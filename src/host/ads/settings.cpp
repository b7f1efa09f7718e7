/*
 * Builds the advert settings in layers: the defaults in the struct, then the lines of a file, then
 * environment variables, so a later layer wins. File and variables both end in apply(), which
 * finds the key in the table from setters() and logs an unknown key or a refused value without
 * stopping the rest. That table is the one list of keys, and the variable names are derived from
 * it, so an entry added there is read from both places.
 */
#include "host/ads/settings.hpp"

#include "host/core/log.hpp"

#include <algorithm>
#include "host/core/standard_library.hpp" // floating from_chars / to_chars
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace host::ads {

namespace {

// A settings file is a handful of lines; anything bigger is not one.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
constexpr std::string_view kVariablePrefix = "SKYVALE_ADS_";

// The whole text must be used up: "1.5" gives 1.5, while "1.5s", " 1.5" and an empty text give
// nothing. from_chars also reads "inf" and "nan", which isfinite turns away.
std::optional<double> number(std::string_view text)
{
    double value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Each setter returns false when the value is not one it takes.
using Setter = std::function<bool(Settings&, std::string_view)>;

// `account` indexes the array unchecked, so it must be 0 or 1. Any text is taken, even an empty
// one.
Setter text(std::string Account::*field, std::size_t account)
{
    return [=](Settings& s, std::string_view value) {
        s.accounts[account].*field = std::string(value);
        return true;
    };
}

// Both bounds are allowed: with 0 to 1, "1" is stored, while "1.01" is refused and the field keeps
// its value.
Setter real(double Settings::*field, double low, double high)
{
    return [=](Settings& s, std::string_view value) {
        const auto n = number(value);
        if (!n || *n < low || *n > high) return false;
        s.*field = *n;
        return true;
    };
}

const std::map<std::string, Setter, std::less<>>& setters()
{
    // std::less<> lets find() take a string_view without building a string first.
    static const std::map<std::string, Setter, std::less<>> table{
        {"account_a_unit", text(&Account::unitId, 0)},
        {"account_a_label", text(&Account::label, 0)},
        {"account_b_unit", text(&Account::unitId, 1)},
        {"account_b_label", text(&Account::label, 1)},
        {"load_delay", real(&Settings::loadDelay, 0, 3600)},
        {"failure_rate", real(&Settings::failureRate, 0, 1)},
        {"seed",
         [](Settings& s, std::string_view value) {
             const auto n = number(value);
             // The range is checked before the cast, because converting a double that does not fit
             // the integer is undefined. "1e3" gives 1000; "1.5" and "-1" are refused.
             if (!n || *n < 0 || *n > 4294967295.0 || *n != std::floor(*n)) return false;
             s.seed = static_cast<std::uint32_t>(*n);
             return true;
         }},
        {"auto_close",
         [](Settings& s, std::string_view value) {
             if (value != "0" && value != "1") return false;
             s.autoClose = value == "1";
             return true;
         }},
    };
    return table;
}

std::string_view trimmed(std::string_view text)
{
    // The carriage return counts as blank, so a file with Windows line ends reads the same.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

void apply(Settings& settings, std::string_view key, std::string_view value, const std::string& where)
{
    const auto found = setters().find(key);
    if (found == setters().end()) {
        logError("Ads settings " + where + ": unknown setting " + std::string(key));
    } else if (!found->second(settings, value)) {
        logError("Ads settings " + where + ": bad value for " + std::string(key) + ": " + std::string(value));
    }
}

void readFile(Settings& settings, const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > kMaxFileBytes) {
        logError("Ads settings " + file.string() + ": not a settings file (too large or unreadable)");
        return;
    }
    std::ifstream in(file);
    std::string line;
    // The count rises for skipped lines too, so a logged number matches the line in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        // The comment is cut before trimming: "seed = 7 # fixed" leaves "seed = 7". A value
        // therefore cannot contain '#'.
        const auto content = trimmed(std::string_view(line).substr(0, line.find('#')));
        if (content.empty()) continue;
        const auto where = file.string() + ":" + std::to_string(number);
        const auto equals = content.find('=');
        if (equals == std::string_view::npos) {
            logError("Ads settings " + where + ": expected key = value");
            continue;
        }
        // Only the first '=' splits the line: "account_a_label = a=b" stores "a=b".
        apply(settings, trimmed(content.substr(0, equals)), trimmed(content.substr(equals + 1)), where);
    }
}

std::string variableFor(std::string_view key)
{
    std::string name(kVariablePrefix);
    // toupper is undefined for negative values, which a plain char may hold, hence the cast.
    for (const char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::optional<std::string> environment(std::string_view name)
{
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::filesystem::path defaultFile()
{
    // Set but empty, this gives an empty path, which read() takes as no file at all.
    if (auto named = environment("SKYVALE_ADS_CONFIG")) return *named;
    if (auto config = environment("XDG_CONFIG_HOME"); config && !config->empty()) {
        return std::filesystem::path(*config) / "skyvale" / "ads.conf";
    }
    if (auto home = environment("HOME")) return std::filesystem::path(*home) / ".config" / "skyvale" / "ads.conf";
    return {};
}

} // namespace

Settings Settings::read(const std::filesystem::path& file, const Lookup& lookup)
{
    Settings settings;
    if (!file.empty()) readFile(settings, file);
    // Only names made from the table are looked up, so SKYVALE_ADS_CONFIG shares the prefix
    // without being reported as an unknown setting.
    for (const auto& [key, setter] : setters()) {
        const auto name = variableFor(key);
        if (auto value = lookup(name)) apply(settings, key, trimmed(*value), name);
    }
    return settings;
}

Settings Settings::fromEnvironment() { return read(defaultFile(), environment); }

} // namespace host::ads
