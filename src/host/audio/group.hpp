#pragma once
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace host::audio {

// The mixer's output groups; every source plays through one of them. Interface sounds (clicks
// on a pause panel) have their own, so that silencing the world's effects leaves them heard.
enum class Group { Music, Effects, Interface };

// Mixer levels are decibels: 0 full, -80 silent. The top leaves room for boosts above full.
inline constexpr float kSilentDecibels = -80.0f;
inline constexpr float kMaxDecibels = 20.0f;

struct GroupParameter {
    Group group;
    std::string_view name;
};

// The exposed parameter of each group, as the scenes name them.
inline constexpr std::array<GroupParameter, 3> kGroupParameters{{
    {Group::Music, "volumeMusicParam"},
    {Group::Effects, "volumeFXParam"},
    {Group::Interface, "volumeUIParam"},
}};

inline std::optional<Group> groupOfParameter(std::string_view name)
{
    for (const auto& p : kGroupParameters) {
        if (p.name == name) return p.group;
    }
    return std::nullopt;
}

// 10^(dB/20), except that the bottom of the range is true silence rather than a ten-thousandth.
inline float gainFromDecibels(float decibels)
{
    return decibels <= kSilentDecibels ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

} // namespace host::audio
