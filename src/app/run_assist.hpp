#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "app/options.hpp"
#include "data/assist.hpp"

namespace app {

// The header line a recording keeps its assist in ("assist speed=70,time"), as a comment.
inline constexpr std::string_view ASSIST_HEADER = "assist ";

// The assist a recorded input script was played with: its header line, off when it has none.
// A header that is not assist settings is logged and read as off.
data::Assist recordedAssist(const std::string& script);

// The assist a run plays with when it is not the stored one: --assist; else a replay's
// recorded one; else off for the autopilot and the demo. Empty: the stored settings.
std::optional<data::Assist> runAssist(const Options& o);

} // namespace app
