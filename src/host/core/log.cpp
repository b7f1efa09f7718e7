/*
 * Sends log lines to stderr and to the current capture. Captures nest through previous_: a new one
 * takes over and its destructor puts the one before back, so they must end in reverse order of
 * creation.
 */
#include "host/core/log.hpp"

#include <cstdio>

namespace host {

namespace {
LogCapture* activeCapture = nullptr;
}

void emit(bool error, std::string_view line)
{
    bool quiet = false;
    if (activeCapture) {
        // Only the innermost capture gets the line.
        activeCapture->lines_.push_back({error, std::string(line)});
        quiet = activeCapture->quiet_;
    }
    if (!quiet) {
        // A string_view need not end in a null character, so the length is given as the precision.
        std::fprintf(stderr, "%s%.*s\n", error ? "ERROR: " : "", static_cast<int>(line.size()), line.data());
    }
}

void log(std::string_view line) { emit(false, line); }
void logError(std::string_view line) { emit(true, line); }

LogCapture::LogCapture(bool quiet) : quiet_(quiet), previous_(activeCapture) { activeCapture = this; }
LogCapture::~LogCapture() { activeCapture = previous_; }

bool LogCapture::contains(std::string_view fragment) const
{
    for (const auto& l : lines_) {
        if (l.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::containsError(std::string_view fragment) const
{
    for (const auto& l : lines_) {
        if (l.error && l.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

} // namespace host
