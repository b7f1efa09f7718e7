#pragma once
#include "host/audio/voice.hpp"

#include <memory>
#include <span>

namespace host::audio {

// Where the mix goes: the sound card; a loopback device rendered on the main thread (no sound
// card: CI, headless runs); or nowhere at all, keeping only the timing.
enum class Backend { Device, Loopback, Silent };

inline constexpr int kOutputChannels = 2;
inline constexpr int kOutputSampleRate = 48000;

class Output {
public:
    virtual ~Output() = default;
    virtual Backend backend() const = 0;
    virtual std::unique_ptr<Voice> createVoice() = 0;
    // Mixes the next block.size() / kOutputChannels frames into `block` when the mix is made
    // here; a sound card plays on its own and leaves it as it is.
    virtual void render(std::span<float> block) = 0;
    // Lets go of device memory held for clips nobody uses any more.
    virtual void collect() {}
};

} // namespace host::audio
