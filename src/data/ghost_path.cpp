/*
 * Converts a ghost path to and from a fixed little-endian byte layout, and finds the ship's place
 * at a given time. `bytes` rounds and clamps each sample into eight bytes, so a path read back is
 * close to the one written but not identical. `read` checks the header and the total size before
 * it touches a sample, and gives either a whole path or an error text, never a partial path.
 */
#include "data/ghost_path.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace data {

namespace {

constexpr char MAGIC[8] = {'S', 'K', 'Y', 'G', 'H', 'O', 'S', 'T'};
// 18 bytes: the magic at 0, version at 8, level at 10, pilot at 11, sample rate at 12, a zero at
// 13 and the count at 14. `bytes` and `read` both rely on these offsets, so they must change
// together, along with `VERSION`.
constexpr std::size_t HEADER = 8 + 2 + 1 + 1 + 1 + 1 + 4, SAMPLE = 8;
constexpr int LEVELS = 30, PILOTS = 5;
constexpr float TURN = 360, ANGLE_STEPS = 65536;

std::int16_t unitOf(float v)
{
    const float r = std::round(v);
    return static_cast<std::int16_t>(std::clamp(r, static_cast<float>(std::numeric_limits<std::int16_t>::min()),
                                                 static_cast<float>(std::numeric_limits<std::int16_t>::max())));
}

// Little-endian, whatever the machine.
void put(std::vector<std::uint8_t>& out, std::uint32_t v, int size)
{
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t get(std::span<const std::uint8_t> in, std::size_t at, int size)
{
    std::uint32_t v = 0;
    for (int i = 0; i < size; ++i) v |= static_cast<std::uint32_t>(in[at + static_cast<std::size_t>(i)]) << (8 * i);
    return v;
}

// `floor` rounds down for negatives too, so -340 becomes 20, where `fmod` would keep the sign.
float wrapped(float degrees) { return degrees - TURN * std::floor(degrees / TURN); }

} // namespace

float GhostPath::seconds() const
{
    // Counts the gaps between samples, not the samples: 11 samples last 2 seconds, and a single
    // one lasts 0.
    return samples.empty() ? 0 : static_cast<float>(samples.size() - 1) / static_cast<float>(SAMPLES_PER_SECOND);
}

std::optional<GhostPath::Sample> GhostPath::at(float seconds) const
{
    if (samples.empty() || seconds < 0 || seconds > this->seconds()) return std::nullopt;
    const float step = seconds * static_cast<float>(SAMPLES_PER_SECOND);
    // At 0.5 seconds the step is 2.5: sample 2 is blended halfway towards sample 3. At the very
    // end both indices stop at the last sample.
    const auto i = std::min(static_cast<std::size_t>(step), samples.size() - 1);
    const Sample& a = samples[i];
    const Sample& b = samples[std::min(i + 1, samples.size() - 1)];
    const float u = step - static_cast<float>(i);
    // The short way round from one angle to the next.
    float turn = wrapped(b.angle - a.angle);
    // From 10 to 350 degrees the wrapped turn is 340, which becomes -20, so the ship turns back
    // through 0 instead of nearly all the way round.
    if (turn > TURN / 2) turn -= TURN;
    return Sample{a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u, wrapped(a.angle + turn * u), a.image};
}

std::vector<std::uint8_t> GhostPath::bytes() const
{
    std::vector<std::uint8_t> out(MAGIC, MAGIC + sizeof MAGIC);
    const std::size_t count = std::min(samples.size(), MAX_SAMPLES);
    put(out, VERSION, 2);
    put(out, static_cast<std::uint32_t>(level), 1);
    put(out, static_cast<std::uint32_t>(pilot), 1);
    put(out, SAMPLES_PER_SECOND, 1);
    put(out, 0, 1);
    put(out, static_cast<std::uint32_t>(count), 4);
    for (std::size_t i = 0; i < count; ++i) {
        const Sample& s = samples[i];
        // The cast through 16 unsigned bits keeps the sign pattern: -2 is stored as 65534, and
        // `read` casts it back to -2.
        put(out, static_cast<std::uint16_t>(unitOf(s.x)), 2);
        put(out, static_cast<std::uint16_t>(unitOf(s.y)), 2);
        // An angle just under 360 can round up to 65536, one past what two bytes hold; the
        // remainder makes it 0, the same direction.
        put(out, static_cast<std::uint32_t>(std::lround(wrapped(s.angle) / TURN * ANGLE_STEPS)) % 65536u, 2);
        put(out, static_cast<std::uint32_t>(std::clamp(s.image, 0, IMAGES - 1)), 1);
        put(out, 0, 1);
    }
    return out;
}

GhostPath::Read GhostPath::read(std::span<const std::uint8_t> in)
{
    // Tested before the header length, so a short file of another kind is called no ghost rather
    // than a ghost cut short.
    if (in.size() < sizeof MAGIC || std::memcmp(in.data(), MAGIC, sizeof MAGIC) != 0) return {std::nullopt, "not a Skyvale ghost"};
    if (in.size() < HEADER) return {std::nullopt, "cut short in its header"};
    const auto version = get(in, 8, 2);
    if (version != VERSION)
        return {std::nullopt, "a ghost of version " + std::to_string(version) + ", this game reads version " + std::to_string(VERSION)};
    GhostPath path;
    path.level = static_cast<int>(get(in, 10, 1));
    path.pilot = static_cast<int>(get(in, 11, 1));
    const auto rate = get(in, 12, 1);
    const std::size_t count = get(in, 14, 4);
    if (path.level >= LEVELS) return {std::nullopt, "its level " + std::to_string(path.level + 1) + " is none of the 30"};
    if (path.pilot < 1 || path.pilot > PILOTS) return {std::nullopt, "its pilot " + std::to_string(path.pilot) + " is none of the 5"};
    if (rate != SAMPLES_PER_SECOND)
        return {std::nullopt, std::to_string(rate) + " samples a second, where a ghost has " + std::to_string(SAMPLES_PER_SECOND)};
    if (count > MAX_SAMPLES) return {std::nullopt, "longer than half an hour of play"};
    // An exact match keeps every `get` in the loop inside the input: two samples need 18 + 16 = 34
    // bytes. A count of zero passes and gives a path with no samples.
    if (in.size() != HEADER + count * SAMPLE)
        return {std::nullopt, in.size() < HEADER + count * SAMPLE ? "cut short in its samples" : "bytes after its last sample"};
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = HEADER + i * SAMPLE;
        Sample s;
        s.x = static_cast<std::int16_t>(get(in, at, 2));
        s.y = static_cast<std::int16_t>(get(in, at + 2, 2));
        s.angle = static_cast<float>(get(in, at + 4, 2)) / ANGLE_STEPS * TURN;
        s.image = static_cast<int>(get(in, at + 6, 1));
        if (s.image >= IMAGES) return {std::nullopt, "sample " + std::to_string(i + 1) + " shows no ship image"};
        path.samples.push_back(s);
    }
    return {std::move(path), {}};
}

} // namespace data
