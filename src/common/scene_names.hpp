#pragma once

// The game's scenes, loaded by these names.
namespace common {

inline constexpr const char* SPLASH_SCENE = "Skyvale_Splash";
inline constexpr const char* MENU_SCENE = "Skyvale_Menu_2.0";
inline constexpr const char* LEVEL_SCENE = "Skyvale2.0";
inline constexpr const char* DEBRIEF_SCENE = "Skyvale_Debriefing_2.0";

} // namespace common
