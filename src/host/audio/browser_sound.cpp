/*
 * Polls the page's touched flag and opens the device once; a sounding or refused mixer returns
 * before calling into JavaScript.
 */
#include "host/audio/browser_sound.hpp"

#include <emscripten.h>

#include "host/audio/mixer.hpp"

namespace host::audio {

void openSoundOnceTouched()
{
    Mixer& mixer = Mixer::instance();
    if (mixer.backend() != Backend::Silent || mixer.deviceRefused()) return;
    const bool touched = EM_ASM_INT({ return Module.pageTouched ? 1 : 0; });
    if (touched) mixer.openDevice();
}

} // namespace host::audio
