#pragma once
#include "host/audio/clip.hpp"
#include "host/audio/group.hpp"
#include "host/audio/mixer.hpp"
#include "host/audio/voice.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace host::audio {

// A sound source: a clip played now or at a time of the audio clock, through one group of the
// mixer. Owned by the game component that plays it; it must not outlive its mixer's use
// (once the mixer is gone it stays silent).
class Source {
public:
    explicit Source(Group group = Group::Effects, Mixer& mixer = Mixer::instance());
    ~Source();
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    // A new clip stops the old one.
    void setClip(std::shared_ptr<const Clip> clip);
    const std::shared_ptr<const Clip>& clip() const { return clip_; }
    // 0 to 1, multiplied by the group's level.
    void setVolume(float volume);
    float volume() const { return volume_; }
    // Playback speed: 2 plays an octave up in half the time. Backwards play is not offered.
    void setPitch(float pitch);
    float pitch() const { return pitch_; }
    void setLoop(bool loop);
    bool loop() const { return loop_; }
    void setGroup(Group group);
    Group group() const { return group_; }

    // From the start of the clip, now; drops any schedule.
    void play();
    // At `clockTime` of the mixer's clock; a time already reached plays now. Scheduling again
    // replaces the schedule; what is sounding meanwhile goes on until the new start.
    void playScheduled(double clockTime);
    // Sound handed over as it comes (a video's sound track), instead of the clip.
    void playStream(std::shared_ptr<Stream> stream);
    void stop();
    bool isPlaying() const { return voice_ && voice_->playing(); }
    bool isScheduled() const { return scheduledFrame_.has_value(); }
    Mixer* mixer() const { return mixer_; }

private:
    friend class Mixer;
    void applyGain();
    void release();
    void moveToNewVoice();

    Mixer* mixer_;
    std::unique_ptr<Voice> voice_;
    std::shared_ptr<const Clip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    Group group_;
    std::optional<std::int64_t> scheduledFrame_; // start, in frames of the mixer's clock
};

} // namespace host::audio
