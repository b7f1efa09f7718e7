#pragma once
#include <array>

namespace scenes {

// The pilots' voices in pilot order from Orvel: heard when a pilot is chosen and on the pause.
inline constexpr std::array<const char*, 5> PILOT_VOICES{"Sounds/VoiceOrvel", "Sounds/VoiceTamber", "Sounds/VoiceBrisco",
                                                         "Sounds/VoiceHalden", "Sounds/VoiceYsolde"};

} // namespace scenes
