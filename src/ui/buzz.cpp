#include "ui/buzz.hpp"

#include "data/keys.hpp"
#include "host/input/input.hpp"
#include "host/store/preferences.hpp"

namespace {
constexpr float CRASH_BUZZ_SECONDS = 0.06f;
constexpr float MEDAL_BUZZ_SECONDS = 0.25f;
} // namespace

void buzz(Buzz kind)
{
    auto& prefs = host::prefs();
    // a switch never touched is on, as the menu first stores it
    if (prefs.hasKey(data::keys::SF_SOUND) && prefs.getInt(data::keys::SF_SOUND) != 1) return;
    host::Input::vibrate(kind == Buzz::Crash ? CRASH_BUZZ_SECONDS : MEDAL_BUZZ_SECONDS);
}
