/*
 * Turns the stored sound switches into mixer ceilings and sets the music volume under such a
 * ceiling.
 */
#include "menu/switch_ceilings.hpp"

#include "common/volume.hpp"
#include "data/keys.hpp"
#include "host/audio/mixer.hpp"
#include "host/store/preferences.hpp"

namespace menu {

SwitchCeilings storedSwitchCeilings()
{
    auto& store = host::prefs();
    // Defaults are written before the reads below, so a first run gets 1 for both switches and
    // later runs find them stored.
    if (!store.hasKey(data::keys::SF_SOUND)) store.setInt(data::keys::SF_SOUND, 1);
    if (!store.hasKey(data::keys::SF_MUSIC)) store.setInt(data::keys::SF_MUSIC, 1);
    return {common::switchCeiling(store.getInt(data::keys::SF_SOUND)), common::switchCeiling(store.getInt(data::keys::SF_MUSIC))};
}

void setMusicLevel(float musicCeiling, float level)
{
    host::audio::Mixer::instance().setFloat("volumeMusicParam", common::mixerLevel(musicCeiling, level));
}

} // namespace menu
