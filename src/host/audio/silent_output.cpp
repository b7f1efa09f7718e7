/*
 * Keeps the timing of sounds without making any. A voice moves a position through its clip or
 * stream as output frames pass, so sounds still end, loop and drain, while the output fills the
 * mix with zeros. The same voices stand in when an OpenAL device has no source left.
 */
#include "host/audio/silent_output.hpp"

#include "host/audio/clip.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace host::audio {

namespace {

class SilentVoice final : public Voice {
public:

    void playClip(std::shared_ptr<const Clip> clip) override
    {
        stop();
        clip_ = std::move(clip);
        playing_ = true;
    }
    void playStream(std::shared_ptr<Stream> stream) override
    {
        stop();
        stream_ = std::move(stream);
        playing_ = true;
    }
    void stop() override
    {
        clip_.reset();
        stream_.reset();
        position_ = 0;
        playing_ = false;
    }
    bool playing() const override { return playing_; }
    void setGain(float) override {}
    void setPitch(float pitch) override { pitch_ = pitch; }
    void setLoop(bool loop) override { loop_ = loop; }

    void advance(std::int64_t frames) override
    {
        if (!playing_) return;
        const int rate = clip_ ? clip_->sampleRate() : stream_->sampleRate();
        // Pitch and sample rate scale the step: 1024 output frames at pitch 1 move a 24000 Hz clip
        // by 1024 * 24000 / 48000 = 512 frames.
        position_ += static_cast<double>(frames) * pitch_ * rate / kOutputSampleRate;
        if (clip_) {
            followClip();
        } else {
            drainStream();
        }
    }

private:
    void followClip()
    {
        const auto length = static_cast<double>(clip_->frames());
        if (position_ < length) return;
        if (loop_) {
            // Keeps the overshoot, even over several laps: position 1000 in a clip of 300 frames
            // becomes 100.
            position_ = std::fmod(position_, length);
        } else {
            stop();
        }
    }

    // Pulls what would have been heard, so a pushed feed drains at the pace it would play.
    void drainStream()
    {
        const auto channels = static_cast<std::size_t>(stream_->channels());
        auto wanted = static_cast<std::size_t>(position_);
        // The fraction waits for the next advance: at 470.4, 470 frames are wanted and 0.4 stays.
        position_ -= static_cast<double>(wanted);
        bool rewound = false;
        while (wanted > 0) {
            scratch_.resize(wanted * channels);
            const std::size_t got = stream_->read(scratch_);
            wanted -= got;
            if (got > 0) {
                rewound = false;
                continue;
            }
            // Frames a starved feed could not give are not asked for again later.
            if (!stream_->exhausted()) return;
            // A second empty read straight after a rewind means there is nothing to loop, so the
            // voice stops instead of spinning.
            if (!loop_ || rewound || !stream_->rewind()) {
                stop();
                return;
            }
            rewound = true;
        }
    }

    std::shared_ptr<const Clip> clip_;
    std::shared_ptr<Stream> stream_;
    std::vector<std::int16_t> scratch_;
    double position_ = 0; // in frames of the clip or stream
    float pitch_ = 1;
    bool loop_ = false;
    bool playing_ = false;
};

} // namespace

std::unique_ptr<Voice> createSilentVoice() { return std::make_unique<SilentVoice>(); }

std::unique_ptr<Voice> SilentOutput::createVoice() { return createSilentVoice(); }

void SilentOutput::render(std::span<float> block) { std::fill(block.begin(), block.end(), 0.0f); }

} // namespace host::audio
