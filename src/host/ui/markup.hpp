#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/math.hpp"

namespace host {

// A stretch of text in one style. Unset fields take the text component's own.
struct TextRun {
    std::string text;
    std::optional<Color> color;
    std::optional<float> size;
    bool operator==(const TextRun&) const = default;
};

// Rich text: "<color=#RRGGBB>", "<color=#RRGGBBAA>" and "<size=N>" with their closing
// tags, nested. A tag that is malformed, or never closed, or closes nothing open, stays in
// the text as it was written (so a line typed letter by letter shows its tags until they
// close).
std::vector<TextRun> parseMarkup(std::string_view text);

} // namespace host
