/*
 * Keeps its object across scene loads and, on waking, copies the two stored switches into static
 * flags; a missing key reads as off.
 */
#include "menu/launch_sound_flags.hpp"

#include "data/keys.hpp"
#include "host/core/object.hpp"
#include "host/core/world.hpp"
#include "host/store/preferences.hpp"

namespace {
bool storedOn(std::string_view key) { return host::prefs().hasKey(key) && host::prefs().getInt(key) != 0; }
} // namespace

void LaunchSoundFlags::awake()
{
    gameObject().world().keepOnLoad(gameObject());
    firstTime = true;
    isSoundOn = storedOn(data::keys::TOGGLESOUND);
    isMusicOn = storedOn(data::keys::TOGGLEMUSIC);
}
