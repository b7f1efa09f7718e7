#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "host/core/output_file.hpp"
#include "host/input/input.hpp"

namespace host {

// Writes what the devices, a script, the focus and the taps do to the input state as an input
// script (see InputScript), so that the same seed and frame time replay the same run. A focus
// step is kept as a focus line, a tap by the name it pressed (not as the touches it made). Each line
// goes to the file as it happens: a run that dies keeps what it did until then.
class InputRecorder {
public:
    // Empty (logged) when the file cannot be written.
    static std::unique_ptr<InputRecorder> open(const std::filesystem::path& file, Input::State& state);
    // True when every line reached the file (a failure is logged once, naming the file).
    bool close() { return out_->close(); }
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // A '#' line, for what the replay needs besides the events (seed, frame time...).
    void comment(const std::string& text);
    int lines() const { return lines_; }

private:
    InputRecorder(std::unique_ptr<OutputFile> out, Input::State& state);
    void record(const InputChange& change);

    std::unique_ptr<OutputFile> out_;
    Input::State& state_;
    int lines_ = 0;
    bool tapByName_ = true; // the tap under way is written by name, not as its touches
};

// The script line of one change at `seconds` on the run's clock, for a screen of that size.
std::string scriptLine(const InputChange& change, double seconds, int screenWidth, int screenHeight);

} // namespace host
