#pragma once
#include "host/audio/stream.hpp"

#include <deque>

namespace host::audio {

// Sound pushed as it is decoded (the sound track of a video) and pulled by the source playing it.
class Feed final : public Stream {
public:
    Feed(int channels, int sampleRate) : channels_(channels), sampleRate_(sampleRate) {}

    void push(std::span<const std::int16_t> samples);
    // No more will be pushed: once drained, the source playing it stops.
    void close() { closed_ = true; }
    std::size_t bufferedFrames() const { return samples_.size() / static_cast<std::size_t>(channels_); }

    int channels() const override { return channels_; }
    int sampleRate() const override { return sampleRate_; }
    std::size_t read(std::span<std::int16_t> out) override;
    bool exhausted() const override { return closed_ && samples_.empty(); }
    bool rewind() override { return false; }

private:
    int channels_;
    int sampleRate_;
    bool closed_ = false;
    std::deque<std::int16_t> samples_;
};

} // namespace host::audio
