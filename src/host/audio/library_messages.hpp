#pragma once

namespace host::audio {

// ALSA's and OpenAL Soft's own messages (a missing sound card is eight lines of them) go into
// the game's log as debug lines instead of onto the console. Call before a device is opened.
void routeLibraryMessages();

} // namespace host::audio
