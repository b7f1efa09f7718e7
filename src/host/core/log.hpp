#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// How much a log line matters. The console shows notices, warnings and errors unless asked
// for more; a capture (a run's report, a test) keeps every line.
enum class LogLevel { Debug, Info, Notice, Warning, Error };

void logDebug(std::string_view line);   // what a library says about itself
void log(std::string_view line);        // what the game is doing
void notice(std::string_view line);     // what the person at the console asked to know
void logWarning(std::string_view line); // something is missing, the run goes on without it
void logError(std::string_view line);

// The lowest level the console (stderr) shows; Notice unless set (Info in a browser).
void setConsoleLevel(LogLevel lowest);
bool consoleShows(LogLevel level);

// Collects every line logged while it lives (tests read it); lines still reach the console
// unless `quiet` is set.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
        bool error() const { return level == LogLevel::Error; }
    };
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    bool containsError(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    friend void emit(LogLevel level, std::string_view line);
    std::vector<Line> lines_;
    bool quiet_;
    LogCapture* previous_;
};

// The line as the console and a report show it: its level's prefix, then its text.
std::string shown(const LogCapture::Line& line);

} // namespace host
