#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The platform's two kinds of log line: plain and error. Both go to stderr.
void log(std::string_view line);
void logError(std::string_view line);

// Collects every line logged while it lives (tests read it); lines still reach stderr
// unless `quiet` is set.
class LogCapture {
public:
    struct Line {
        bool error;
        std::string text;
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
    friend void emit(bool error, std::string_view line);
    std::vector<Line> lines_;
    bool quiet_;
    LogCapture* previous_;
};

} // namespace host
