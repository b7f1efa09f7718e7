#pragma once
#include "host/audio/output.hpp"

namespace host::audio {

// No device at all: voices keep their play / stop timing from the clip lengths, the mix is silence.
class SilentOutput final : public Output {
public:
    Backend backend() const override { return Backend::Silent; }
    std::unique_ptr<Voice> createVoice() override;
    void render(std::span<float> block) override;
};

// A voice that only keeps time; also what a device hands out when it runs out of channels.
std::unique_ptr<Voice> createSilentVoice();

} // namespace host::audio
