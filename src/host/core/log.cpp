/*
 * Passes each log line to the active capture, then to stderr if its level is high enough and the
 * capture is not quiet. The logging functions all go through emit, whose mutex keeps lines from
 * different threads whole. Captures nest: a new one takes over and remembers the one before, and
 * only the innermost records.
 */
#include "host/core/log.hpp"

#include <array>
#include <cstdio>
#include <mutex>

namespace host {

namespace {
LogCapture* activeCapture = nullptr;
// Lines may come from the threads that write a run's video and pictures.
std::mutex emitting;
#ifdef __EMSCRIPTEN__
// A page's console is the only log its player or its tests can read: it shows what the game is doing.
LogLevel consoleLevel = LogLevel::Info;
#else
LogLevel consoleLevel = LogLevel::Notice;
#endif

// Indexed by LogLevel, so the order must follow the enum; Info and Notice print bare.
constexpr std::array<const char*, 5> prefixes{"debug: ", "", "", "WARNING: ", "ERROR: "};

const char* prefixOf(LogLevel level) { return prefixes[static_cast<std::size_t>(level)]; }
} // namespace

void emit(LogLevel level, std::string_view line)
{
    const std::lock_guard lock(emitting);
    bool quiet = false;
    if (activeCapture) {
        // Stored whatever the console level is.
        activeCapture->lines_.push_back({level, std::string(line)});
        quiet = activeCapture->quiet_;
    }
    if (!quiet && level >= consoleLevel)
        std::fprintf(stderr, "%s%.*s\n", prefixOf(level), static_cast<int>(line.size()), line.data());
}

void logDebug(std::string_view line) { emit(LogLevel::Debug, line); }
void log(std::string_view line) { emit(LogLevel::Info, line); }
void notice(std::string_view line) { emit(LogLevel::Notice, line); }
void logWarning(std::string_view line) { emit(LogLevel::Warning, line); }
void logError(std::string_view line) { emit(LogLevel::Error, line); }

void setConsoleLevel(LogLevel lowest) { consoleLevel = lowest; }
bool consoleShows(LogLevel level) { return level >= consoleLevel; }

std::string shown(const LogCapture::Line& line) { return prefixOf(line.level) + line.text; }

LogCapture::LogCapture(bool quiet) : quiet_(quiet), previous_(activeCapture) { activeCapture = this; }
// Puts back the pointer saved at construction, so captures must end in the reverse of the order
// they began.
LogCapture::~LogCapture() { activeCapture = previous_; }

bool LogCapture::contains(std::string_view fragment) const
{
    for (const auto& l : lines_) {
        // Searches the text without its level prefix; an empty fragment matches any line.
        if (l.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::containsError(std::string_view fragment) const
{
    for (const auto& l : lines_) {
        if (l.error() && l.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

} // namespace host
