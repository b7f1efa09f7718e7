/*
 * Plays one sound at a time on one OpenAL source. A decoded clip is attached as a single shared
 * buffer and looped by the device; a stream goes through the voice's own buffers, which refill()
 * takes back once played, fills and queues again. advance() must be called regularly to keep a
 * stream going and to notice its end. Both play methods stop the voice first, so clip_ and stream_
 * are never set together.
 */
#include "host/audio/openal_voice.hpp"

#include "host/audio/clip.hpp"
#include "host/audio/openal_output.hpp"

namespace host::audio {

namespace {
// Levels above full reach the mix: the groups may boost (up to +20 dB).
constexpr float kMaxSourceGain = 10.0f;
} // namespace

std::unique_ptr<OpenalVoice> OpenalVoice::create(OpenalOutput& output)
{
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    return std::unique_ptr<OpenalVoice>(new OpenalVoice(output, source));
}

OpenalVoice::OpenalVoice(OpenalOutput& output, ALuint source) : output_(output), source_(source)
{
    alGenBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    free_.assign(buffers_.begin(), buffers_.end());
    // The source stays at the listener, and the raised ceiling lets a 20 dB boost through:
    // 10^(20/20) = 10, where the default cap is 1.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source_, AL_MAX_GAIN, kMaxSourceGain);
}

OpenalVoice::~OpenalVoice()
{
    output_.use();
    // Buffers still attached to or queued on a source cannot be deleted, so the source goes first.
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
}

void OpenalVoice::playClip(std::shared_ptr<const Clip> clip)
{
    stop();
    if (clip->streamed()) {
        if (auto stream = clip->openStream()) playStream(std::move(stream));
        return;
    }
    const ALuint buffer = output_.bufferFor(clip);
    // After a refused upload the voice stays stopped and playing() gives false.
    if (!buffer) return;
    alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
    clip_ = std::move(clip);
    alSourcePlay(source_);
}

void OpenalVoice::playStream(std::shared_ptr<Stream> stream)
{
    stop();
    alSourcei(source_, AL_LOOPING, AL_FALSE); // a stream loops by rewinding, not in the device
    stream_ = std::move(stream);
    refill();
}

void OpenalVoice::stop()
{
    output_.use();
    alSourceStop(source_);
    // Detaching also unqueues the stream's buffers, which is why all of them are free again; it
    // needs the source stopped.
    alSourcei(source_, AL_BUFFER, 0);
    free_.assign(buffers_.begin(), buffers_.end());
    clip_.reset();
    stream_.reset();
}

bool OpenalVoice::playing() const
{
    if (stream_) return true; // may be starved for a moment, but it has not ended
    if (!clip_) return false;
    output_.use();
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenalVoice::setGain(float gain)
{
    output_.use();
    alSourcef(source_, AL_GAIN, gain);
}

void OpenalVoice::setPitch(float pitch)
{
    output_.use();
    alSourcef(source_, AL_PITCH, pitch);
}

void OpenalVoice::setLoop(bool loop)
{
    loop_ = loop;
    // A stream needs just the flag, which queueNext() looks at when the stream ends.
    if (!clip_) return;
    output_.use();
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenalVoice::advance(std::int64_t)
{
    if (stream_) refill();
}

void OpenalVoice::refill()
{
    output_.use();
    reclaimProcessed();
    while (!free_.empty() && queueNext()) {
    }
    ALint queued = 0;
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    if (queued == 0) {
        // Dropped once the queue has run dry as well, so the last buffers are heard; a stream that
        // is merely starved stays.
        if (stream_->exhausted()) stream_.reset();
        return;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source_); // first fill, or back from a starved queue
}

void OpenalVoice::reclaimProcessed()
{
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        free_.push_back(buffer);
    }
}

// Queues one buffer of the stream, rewinding once at its end when looping.
bool OpenalVoice::queueNext()
{
    const auto channels = static_cast<std::size_t>(stream_->channels());
    scratch_.resize(kQueueFrames * channels);
    std::size_t got = stream_->read(scratch_);
    // No frames without exhaustion means a feed is waiting for more, so nothing is rewound. The
    // single retry keeps an empty stream from looping here forever.
    if (got == 0 && stream_->exhausted() && loop_ && stream_->rewind()) got = stream_->read(scratch_);
    if (got == 0) return false;
    const ALuint buffer = free_.back();
    free_.pop_back();
    // The size is in bytes: a full read of 8192 stereo frames makes 8192 * 2 * 2 = 32768, and a
    // short read queues a shorter buffer.
    alBufferData(buffer, formatFor(stream_->channels()), scratch_.data(),
                 static_cast<ALsizei>(got * channels * sizeof(std::int16_t)), stream_->sampleRate());
    alSourceQueueBuffers(source_, 1, &buffer);
    return true;
}

} // namespace host::audio
