#include "host/audio/library_messages.hpp"

#ifndef __EMSCRIPTEN__
#include <alsa/asoundlib.h>
#endif

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/core/log.hpp"

namespace host::audio {

#ifndef __EMSCRIPTEN__
namespace {
extern "C" void alsaMessage(const char* file, int line, const char* function, int error, const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    logDebug("ALSA: " + std::string(text) + (error ? std::string(": ") + snd_strerror(error) : "") + " (" + file + ":" +
             std::to_string(line) + " " + function + ")");
}
} // namespace
#endif

void routeLibraryMessages()
{
#ifndef __EMSCRIPTEN__ // a browser has no ALSA
    snd_lib_error_set_handler(alsaMessage);
#endif
    // OpenAL Soft has no way to hand its lines over: it keeps quiet unless debug lines are
    // shown (or its own variable says otherwise).
    if (!consoleShows(LogLevel::Debug)) setenv("ALSOFT_LOGLEVEL", "0", 0);
}

} // namespace host::audio
