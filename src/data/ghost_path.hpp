#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace data {

struct GhostRead;

// The path of one clear of a level: where the ship was, its angle and the image it showed, a
// few times a second of play. The store keeps one per level and pilot, and a file holds the
// same bytes (the README describes them): "SKYGHOST", a version, the level, the pilot, the
// samples.
struct GhostPath {
    static constexpr std::uint16_t VERSION = 1;
    static constexpr int SAMPLES_PER_SECOND = 5;
    static constexpr std::size_t MAX_SAMPLES = 30 * 60 * SAMPLES_PER_SECOND; // half an hour of play
    static constexpr int IMAGES = 9; // the ship's seven roll images, relaxed, grounded

    struct Sample {
        float x = 0, y = 0;
        float angle = 0; // degrees
        int image = 0;
    };
    int level = 0; // 0 to 29
    int pilot = 1; // 1 to 5
    std::vector<Sample> samples;

    // Where the ship was `seconds` into play, between the samples either side; empty once the
    // path has ended (or before it begins).
    std::optional<Sample> at(float seconds) const;
    float seconds() const;

    std::vector<std::uint8_t> bytes() const;
    using Read = GhostRead;
    static Read read(std::span<const std::uint8_t> bytes);
};

// What bytes read as: a path, or why they are none.
struct GhostRead {
    std::optional<GhostPath> path;
    std::string error;
};

} // namespace data
