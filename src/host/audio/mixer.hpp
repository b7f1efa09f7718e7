#pragma once
#include "host/audio/group.hpp"
#include "host/audio/output.hpp"
#include "host/core/live_list.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace host::audio {

class Source;

// The audio mixer: its groups with their decibel parameters, the audio clock and the output.
// The frame loop calls update() once a frame; without a sound card the mix is rendered there,
// on the main thread, so the clock and the output follow the game's frames exactly.
class Mixer {
public:
    struct Options {
        // The preferred output; a device that cannot be opened falls back to a loopback
        // device, and that to a silent clock.
        Backend backend = Backend::Loopback;
        bool mute = false;
    };

    explicit Mixer(Options options);
    Mixer() : Mixer(Options{}) {}
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // The process-wide mixer the game's sources play through (a loopback one until opened).
    static Mixer& instance();
    // Replaces it: call once at start-up, before any source exists.
    static void openInstance(Options options);

    // The exposed parameters "volumeMusicParam", "volumeFXParam" and "volumeUIParam", in decibels.
    // An unknown name is logged and refused.
    bool setFloat(std::string_view parameter, float decibels);
    std::optional<float> getFloat(std::string_view parameter) const;
    void setVolume(Group group, float decibels);
    float volume(Group group) const { return decibels_[index(group)]; }

    // Advances the audio clock by `seconds`, starting scheduled sources on time.
    void update(double seconds);
    // Seconds of sound mixed since the mixer opened.
    double clock() const { return static_cast<double>(frames_) / kOutputSampleRate; }
    Backend backend() const { return output_->backend(); }
    // Moves the mix to the sound device, every source with it (a looping one sounding goes
    // on from its start): a page may open one only once touched. Tried once.
    void openDevice();
    bool deviceRefused() const { return deviceRefused_; }
    // What the last update mixed, interleaved stereo; empty when a sound card plays it.
    std::span<const float> lastBlock() const { return block_; }

private:
    friend class Source;
    static std::size_t index(Group group) { return static_cast<std::size_t>(group); }
    void attach(Source& source);
    void detach(Source& source);
    std::unique_ptr<Voice> createVoice() { return output_->createVoice(); }
    float gainOf(Group group) const;
    std::int64_t framesUntilNextStart();
    void startDueSources();
    void mix(std::span<float> block);

    std::unique_ptr<Output> output_;
    bool muted_;
    std::array<float, kGroupParameters.size()> decibels_{};
    LiveList<Source> sources_;
    std::int64_t frames_ = 0;
    double pendingFrames_ = 0; // the part of a frame not mixed yet
    bool deviceRefused_ = false;
    std::vector<float> block_;
};

} // namespace host::audio
