#pragma once
#include <cstdint>
#include <span>

namespace host::audio {

// 16-bit PCM that a playing source pulls block by block: a streamed clip read from its file,
// or sound pushed by a decoder (the sound of a video).
class Stream {
public:
    virtual ~Stream() = default;
    virtual int channels() const = 0;
    virtual int sampleRate() const = 0;
    // Fills `out` with whole interleaved frames; returns how many, 0 when none are ready.
    virtual std::size_t read(std::span<std::int16_t> out) = 0;
    // Nothing more will come (until a rewind).
    virtual bool exhausted() const = 0;
    // Starts again from the beginning, for looping; false when the stream cannot.
    virtual bool rewind() = 0;
};

} // namespace host::audio
