#include "ui/text_units.hpp"

namespace ui {

namespace {

// How many bytes the character starting with `lead` takes (1 for a stray byte).
std::size_t unitLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

std::vector<std::string> textUnits(std::string_view text)
{
    std::vector<std::string> units;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = unitLength(static_cast<unsigned char>(text[i]));
        if (i + n > text.size()) n = 1;
        for (std::size_t k = 1; k < n; ++k)
            if (!continuation(static_cast<unsigned char>(text[i + k]))) n = 1;
        units.emplace_back(text.substr(i, n));
        i += n;
    }
    return units;
}

} // namespace ui
