#pragma once
#include "host/audio/output.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <memory>
#include <unordered_map>

namespace host::audio {

class Clip;

// Mixes a loopback device's next frames (OpenAL Soft's alcRenderSamplesSOFT).
using RenderSamples = void (*)(ALCdevice* device, ALCvoid* buffer, ALCsizei frames);

// OpenAL Soft: the default sound device, or a loopback device that mixes only when asked.
class OpenalOutput final : public Output {
public:
    // Gives nothing (logged) when the device cannot be opened.
    static std::unique_ptr<OpenalOutput> open(Backend backend);
    ~OpenalOutput() override;
    OpenalOutput(const OpenalOutput&) = delete;
    OpenalOutput& operator=(const OpenalOutput&) = delete;

    Backend backend() const override { return backend_; }
    std::unique_ptr<Voice> createVoice() override;
    void render(std::span<float> block) override;
    void collect() override;

    // Makes this output's context the current one (several mixers may exist, e.g. in tests).
    void use();
    // The device buffer holding a decoded clip, uploaded once and shared by every voice.
    ALuint bufferFor(const std::shared_ptr<const Clip>& clip);

private:
    OpenalOutput(Backend backend, ALCdevice* device, ALCcontext* context, RenderSamples renderSamples);

    struct Cached {
        std::weak_ptr<const Clip> clip;
        ALuint buffer;
    };
    Backend backend_;
    ALCdevice* device_;
    ALCcontext* context_;
    RenderSamples renderSamples_;
    std::unordered_map<const Clip*, Cached> buffers_;
    bool sourcesExhausted_ = false;
};

// The AL buffer format of 16-bit sound with this many channels.
ALenum formatFor(int channels);

} // namespace host::audio
