#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// A text cut into the units a reader sees appear one at a time: whole UTF-8 characters, so a
// label being typed never shows half of an accented letter. A stray byte is a unit of its own.
std::vector<std::string> textUnits(std::string_view text);

} // namespace ui
