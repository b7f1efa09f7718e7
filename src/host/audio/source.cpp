/*
 * Plays a clip or stream through a voice obtained from the mixer. Setters store their value before
 * passing it to the voice, so settings survive without one and moveToNewVoice can apply them
 * again. After release there is neither voice nor mixer, and playing, scheduling and stopping
 * start nothing.
 */
#include "host/audio/source.hpp"

#include <algorithm>
#include <cmath>

namespace host::audio {

namespace {
// About thirty years: far enough to mean "not yet", near enough to count in frames.
constexpr double kLatestSchedule = 1e9;
} // namespace

Source::Source(Group group, Mixer& mixer) : mixer_(&mixer), voice_(mixer.createVoice()), group_(group)
{
    mixer.attach(*this);
    applyGain();
}

Source::~Source()
{
    if (mixer_) mixer_->detach(*this);
}

void Source::moveToNewVoice()
{
    // Asked before the old voice is replaced, since the new one is not playing yet. A sound that
    // does not loop is not restarted.
    const bool sounding = isPlaying() && loop_;
    voice_ = mixer_->createVoice();
    if (!voice_) return;
    voice_->setPitch(pitch_);
    voice_->setLoop(loop_);
    applyGain();
    if (sounding) play();
}

void Source::release()
{
    voice_.reset();
    mixer_ = nullptr;
    scheduledFrame_.reset();
}

void Source::setClip(std::shared_ptr<const Clip> clip)
{
    stop();
    clip_ = std::move(clip);
}

void Source::setVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    applyGain();
}

void Source::setPitch(float pitch)
{
    pitch_ = std::max(pitch, 0.0f);
    if (voice_) voice_->setPitch(pitch_);
}

void Source::setLoop(bool loop)
{
    loop_ = loop;
    if (voice_) voice_->setLoop(loop);
}

void Source::setGroup(Group group)
{
    group_ = group;
    applyGain();
}

void Source::play()
{
    scheduledFrame_.reset();
    if (voice_ && clip_) voice_->playClip(clip_);
}

void Source::playScheduled(double clockTime)
{
    if (!mixer_) return;
    // std::min hands back a NaN given first, which then fails the comparison below and plays at
    // once; infinity is cut to the limit, keeping the integer cast in range.
    const double frame = std::round(std::min(clockTime, kLatestSchedule) * kOutputSampleRate);
    // a time not after now (or not a time at all) plays at once
    if (!(frame > static_cast<double>(mixer_->frames_))) {
        play();
        return;
    }
    scheduledFrame_ = static_cast<std::int64_t>(frame);
}

void Source::playStream(std::shared_ptr<Stream> stream)
{
    scheduledFrame_.reset();
    if (voice_ && stream) voice_->playStream(std::move(stream));
}

void Source::stop()
{
    scheduledFrame_.reset();
    if (voice_) voice_->stop();
}

void Source::applyGain()
{
    // A voice implies a mixer, as release clears both.
    if (voice_) voice_->setGain(volume_ * mixer_->gainOf(group_));
}

} // namespace host::audio
