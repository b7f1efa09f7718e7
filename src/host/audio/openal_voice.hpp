#pragma once
#include "host/audio/voice.hpp"

#include <AL/al.h>

#include <array>
#include <vector>

namespace host::audio {

class OpenalOutput;

// One OpenAL source: a decoded clip plays from its shared buffer, a stream through a small
// queue of buffers refilled as the mix advances.
class OpenalVoice final : public Voice {
public:
    // Gives nothing when the device has no source left.
    static std::unique_ptr<OpenalVoice> create(OpenalOutput& output);
    ~OpenalVoice() override;
    OpenalVoice(const OpenalVoice&) = delete;
    OpenalVoice& operator=(const OpenalVoice&) = delete;

    void playClip(std::shared_ptr<const Clip> clip) override;
    void playStream(std::shared_ptr<Stream> stream) override;
    void stop() override;
    bool playing() const override;
    void setGain(float gain) override;
    void setPitch(float pitch) override;
    void setLoop(bool loop) override;
    void advance(std::int64_t frames) override;

private:
    static constexpr std::size_t kQueueBuffers = 4;
    static constexpr std::size_t kQueueFrames = 8192;

    OpenalVoice(OpenalOutput& output, ALuint source);
    void refill();
    void reclaimProcessed();
    bool queueNext();

    OpenalOutput& output_;
    ALuint source_;
    std::array<ALuint, kQueueBuffers> buffers_{};
    std::vector<ALuint> free_;
    std::shared_ptr<const Clip> clip_; // the clip whose buffer is attached
    std::shared_ptr<Stream> stream_;   // the stream being queued
    std::vector<std::int16_t> scratch_;
    bool loop_ = false;
};

} // namespace host::audio
