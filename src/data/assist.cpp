/*
 * Turns assist settings into text and back, and decides where they live: in a run's own optional
 * settings or in the preference store. `current` and `change` both test `forRun` first, so a
 * change made while a run has its own settings never reaches the store. A speed from text or from
 * the store counts only if it is in `SPEEDS`.
 */
#include "data/assist.hpp"

#include <algorithm>
#include <charconv>

#include "data/keys.hpp"
#include "host/store/preferences.hpp"

namespace data {

namespace {

constexpr std::string_view SPEED_WORD = "speed=", TIME_WORD = "time", GENTLE_WORD = "gentle", OFF_WORD = "off";

bool knownSpeed(int percent) { return std::find(Assist::SPEEDS.begin(), Assist::SPEEDS.end(), percent) != Assist::SPEEDS.end(); }

} // namespace

int Assist::nextSpeed() const
{
    const auto at = std::find(SPEEDS.begin(), SPEEDS.end(), speedPercent);
    // A speed off the list also goes back to the front: 90 gives 80, 50 gives 100, and so does 75.
    return at == SPEEDS.end() || at + 1 == SPEEDS.end() ? SPEEDS.front() : *(at + 1);
}

std::string Assist::text() const
{
    std::string t;
    const auto add = [&t](std::string_view word) { t += (t.empty() ? "" : ",") + std::string(word); };
    if (speedPercent != 100) add(std::string(SPEED_WORD) + std::to_string(speedPercent));
    if (moreTime) add(TIME_WORD);
    if (gentle) add(GENTLE_WORD);
    return t.empty() ? std::string(OFF_WORD) : t;
}

std::optional<Assist> Assist::parse(std::string_view settings)
{
    if (settings == OFF_WORD) return Assist{};
    Assist a;
    bool speedSeen = false;
    // Each turn cuts one word off the front: "speed=70,time" gives "speed=70", then "time". An
    // empty text skips the loop and is refused at the end, because nothing was seen.
    while (!settings.empty()) {
        const std::size_t comma = settings.find(',');
        const std::string_view word = settings.substr(0, comma);
        settings = comma == std::string_view::npos ? std::string_view() : settings.substr(comma + 1);
        if (comma != std::string_view::npos && settings.empty()) return std::nullopt; // a trailing comma
        // The flag catches a repeat that the percent could not: "speed=100" leaves the percent at
        // its default.
        if (word.starts_with(SPEED_WORD) && !speedSeen) {
            const std::string_view number = word.substr(SPEED_WORD.size());
            int percent = 0;
            const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), percent);
            // The number must fill the rest of the word, so "speed=70x" is refused although 70
            // parses.
            if (ec != std::errc() || end != number.data() + number.size() || !knownSpeed(percent)) return std::nullopt;
            a.speedPercent = percent;
            speedSeen = true;
        } else if (word == TIME_WORD && !a.moreTime) {
            a.moreTime = true;
        } else if (word == GENTLE_WORD && !a.gentle) {
            a.gentle = true;
        } else {
            return std::nullopt;
        }
    }
    return speedSeen || a.moreTime || a.gentle ? std::optional(a) : std::nullopt;
}

Assist Assist::stored()
{
    const auto& prefs = host::prefs();
    Assist a;
    // A speed off the list (a damaged store) plays at full speed.
    if (prefs.hasKey(keys::assistSpeed) && knownSpeed(prefs.getInt(keys::assistSpeed))) a.speedPercent = prefs.getInt(keys::assistSpeed);
    a.moreTime = prefs.getInt(keys::assistTime) == 1;
    a.gentle = prefs.getInt(keys::assistGentle) == 1;
    return a;
}

std::optional<Assist>& Assist::forRun()
{
    // One object for the whole program, handed out by reference: filling it starts a run's own
    // settings, and resetting it brings the stored ones back.
    static std::optional<Assist> settings;
    return settings;
}

Assist Assist::current() { return forRun() ? *forRun() : stored(); }

void Assist::change(const Assist& settings)
{
    if (forRun()) {
        forRun() = settings;
        return;
    }
    auto& prefs = host::prefs();
    prefs.setInt(keys::assistSpeed, settings.speedPercent);
    prefs.setInt(keys::assistTime, settings.moreTime ? 1 : 0);
    prefs.setInt(keys::assistGentle, settings.gentle ? 1 : 0);
}

} // namespace data
