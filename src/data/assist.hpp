#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace data {

// The player's assist settings: a slower game, a longer clock, landings that never throw the
// passengers out. Each is off by default and kept in the store; a level played with any of
// them on is marked as assisted.
struct Assist {
    static constexpr std::array<int, 6> SPEEDS = {100, 90, 80, 70, 60, 50}; // percent of the game's speed
    static constexpr float MORE_TIME = 1.5f;                            // the clock with more time

    int speedPercent = 100;
    bool moreTime = false;
    bool gentle = false;

    bool any() const { return speedPercent != 100 || moreTime || gentle; }
    float timeScale() const { return static_cast<float>(speedPercent) / 100.0f; }
    float clockFactor() const { return moreTime ? MORE_TIME : 1.0f; }
    // The next slower speed, back to 100 % after the slowest.
    int nextSpeed() const;
    bool operator==(const Assist&) const = default;

    // "speed=70,time,gentle", or "off" when nothing is on: what --assist takes.
    std::string text() const;
    // Empty when `settings` is not such a text (a speed off the list, an unknown word, a repeat).
    static std::optional<Assist> parse(std::string_view settings);

    // A run of its own (a replay, the autopilot, the demo) plays with these instead of the
    // stored ones, and keeps any change made during the run to itself.
    static std::optional<Assist>& forRun();
    // What the game plays with now: the run's, else the stored settings.
    static Assist current();
    // Changes what current() gives: the run's settings when it has its own, else the store.
    static void change(const Assist& settings);
    static Assist stored();
};

} // namespace data
