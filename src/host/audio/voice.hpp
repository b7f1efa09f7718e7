#pragma once
#include <cstdint>
#include <memory>

namespace host::audio {

class Clip;
class Stream;

// What a source plays through: a channel of the sound device, or a silent stand-in that keeps
// the same timing when there is no device at all.
class Voice {
public:
    virtual ~Voice() = default;
    virtual void playClip(std::shared_ptr<const Clip> clip) = 0;
    virtual void playStream(std::shared_ptr<Stream> stream) = 0;
    virtual void stop() = 0;
    virtual bool playing() const = 0;
    virtual void setGain(float gain) = 0;
    virtual void setPitch(float pitch) = 0;
    virtual void setLoop(bool loop) = 0;
    // The mix has moved on by `frames` output frames.
    virtual void advance(std::int64_t frames) = 0;
};

} // namespace host::audio
