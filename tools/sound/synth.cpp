/*
 * Turns a score into mono samples by adding its events one after another into a shared buffer of
 * doubles, then scaling and limiting the sum. Each event runs its own loop with its own phase,
 * filter and noise state, so events meet only in the buffer. Frequency is worked out afresh for
 * every sample and drives either an oscillator's phase or the noise filter's cut-off.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

double waveAt(Wave wave, double phase)
{
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * p);
    case Wave::Square: return p < 0.5 ? 1.0 : -1.0;
    // Runs from -1 at p = 0 up to 1 at p = 0.5 and back; p = 0.75 gives 0.
    case Wave::Triangle: return 1.0 - 4.0 * std::abs(p - 0.5);
    case Wave::Saw: return 2.0 * p - 1.0;
    case Wave::Noise: break;
    }
    return 0;
}

// Glides geometrically, as the ear hears pitch.
double frequencyAt(const Event& e, double t)
{
    double f = e.frequency;
    // Halfway from 200 to 800 this gives 200 * 4^0.5 = 400. The cap at 1.0 holds the target pitch
    // through the release.
    if (e.glideTo > 0 && e.frequency > 0 && e.duration > 0) f *= std::pow(e.glideTo / e.frequency, std::min(t / e.duration, 1.0));
    if (e.vibratoRate > 0) f *= std::pow(2.0, e.vibratoSemitones / 12.0 * std::sin(kTwoPi * e.vibratoRate * t));
    return f;
}

// A small deterministic generator, so the same source always gives the same file.
class Noise {
public:
    // The low bit is forced on because a zero state would stay zero through every shift and xor.
    explicit Noise(std::uint32_t seed) : state_((seed * 2654435761u) | 1u) {}
    double next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

void addEvent(std::vector<double>& mix, const Event& e, int rate, bool wrap)
{
    const auto total = static_cast<std::int64_t>(mix.size());
    const auto first = static_cast<std::int64_t>(std::llround(e.start * rate));
    const auto count = static_cast<std::int64_t>(std::ceil((e.duration + e.envelope.release) * rate));
    Noise noise(e.seed);
    double phase = 0;
    double filtered = 0;
    for (std::int64_t n = 0; n < count; ++n) {
        std::int64_t at = first + n;
        // In a loop, a tail running past the end lands on the beginning: with 1000 samples, 1010
        // becomes 10.
        if (wrap && total > 0) at %= total;
        if (at >= total) break;
        const double t = static_cast<double>(n) / rate;
        const double f = frequencyAt(e, t);
        double sample = 0;
        if (e.wave == Wave::Noise) {
            const double white = noise.next();
            // one-pole low-pass; a cut-off of 0 leaves the noise white
            const double alpha = f > 0 ? 1.0 - std::exp(-kTwoPi * f / rate) : 1.0;
            filtered += alpha * (white - filtered);
            sample = filtered;
        } else {
            sample = waveAt(e.wave, phase);
            // Adding up steps keeps the wave continuous while f changes; computing f * t would
            // make it jump.
            phase += f / rate;
        }
        mix[static_cast<std::size_t>(at)] += sample * e.gain * e.envelope.level(t, e.duration);
    }
}

} // namespace

std::vector<float> render(const Score& score, std::size_t* clipped)
{
    std::vector<double> mix(static_cast<std::size_t>(std::llround(score.seconds() * score.sampleRate)), 0.0);
    for (const auto& e : score.events) addEvent(mix, e, score.sampleRate, score.loop);
    std::vector<float> out(mix.size());
    std::size_t limited = 0;
    std::transform(mix.begin(), mix.end(), out.begin(), [&](double s) {
        const double v = s * score.gain;
        // Counted before clamping, and exactly 1.0 doesn't count.
        if (std::abs(v) > 1.0) ++limited;
        return static_cast<float>(std::clamp(v, -1.0, 1.0));
    });
    if (clipped) *clipped = limited;
    return out;
}

} // namespace synth
