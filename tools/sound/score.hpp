#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack and decay in seconds to the sustain level, held while the note lasts, then a release.
struct Envelope {
    double attack = 0.005;
    double decay = 0;
    double sustain = 1;
    double release = 0.01;
    double level(double t, double held) const;
};

// One sounding note. For noise, the frequency is the cut-off of its low-pass (0: white noise).
struct Event {
    Wave wave = Wave::Sine;
    double start = 0;
    double duration = 0;
    double frequency = 440;
    double glideTo = 0; // 0: no glide
    double gain = 0.5;
    Envelope envelope;
    double vibratoRate = 0;
    double vibratoSemitones = 0;
    std::uint32_t seed = 1;
};

struct Score {
    int sampleRate = 44100;
    std::optional<double> length; // seconds; otherwise the end of the last release
    bool loop = false;            // events past the end wrap to the start, for seamless loops
    double gain = 1;
    std::vector<Event> events;
    double seconds() const;
};

struct ParseError {
    int line;
    std::string message;
};

std::variant<Score, ParseError> parse(std::string_view text);

// A note name ("A4", "C#5", "Bb3") or a plain number of hertz.
std::optional<double> frequencyOf(std::string_view text);

} // namespace synth
