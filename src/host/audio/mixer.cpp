/*
 * Drives the sources from the game's frames: update() turns elapsed seconds into whole audio
 * frames, mixes them in blocks that end where a scheduled source must start, and moves the clock
 * and the voices on by each block. The output is picked when the mixer is built and may be swapped
 * once for the sound device, after which the sources need new voices. Group levels are kept here
 * and pushed to the sources when they change.
 */
#include "host/audio/mixer.hpp"

#include "host/audio/openal_output.hpp"
#include "host/audio/silent_output.hpp"
#include "host/audio/source.hpp"
#include "host/core/log.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace host::audio {

namespace {
// Mixing in short blocks keeps streams fed however long a frame lasts.
constexpr std::int64_t kMaxMixFrames = 1024;

// Each output falls back to the next one.
constexpr std::array kFallbackOrder{Backend::Device, Backend::Loopback, Backend::Silent};
// Indexed by the Backend value, so the order must follow the enum.
constexpr std::array<std::string_view, 3> kBackendNames{"sound device", "loopback device", "silent clock (no audio)"};

std::unique_ptr<Mixer> processMixer;

#ifdef __EMSCRIPTEN__
// A page may not sound before it is touched: the mix starts silent, openDevice() follows.
constexpr bool kDeviceWaitsForTouch = true;
#else
constexpr bool kDeviceWaitsForTouch = false;
#endif

// Starts at the preferred entry and only goes down the list, so a preferred loopback never opens
// the sound card. A silent output is the last resort, so the result is never null.
std::unique_ptr<Output> openOutput(Backend preferred)
{
    if (kDeviceWaitsForTouch && preferred == Backend::Device) return std::make_unique<SilentOutput>();
    const auto* first = std::find(kFallbackOrder.begin(), kFallbackOrder.end(), preferred);
    for (const auto* backend = first; backend != kFallbackOrder.end(); ++backend) {
        if (*backend == Backend::Silent) break;
        if (auto output = OpenalOutput::open(*backend)) return output;
    }
    return std::make_unique<SilentOutput>();
}
} // namespace

Mixer::Mixer(Options options) : output_(openOutput(options.backend)), muted_(options.mute)
{
    const bool waiting = kDeviceWaitsForTouch && options.backend == Backend::Device;
    log(waiting ? std::string("Audio: silent until the page is touched")
                : "Audio: mixing to the " + std::string(kBackendNames[static_cast<std::size_t>(backend())]) +
                      (muted_ ? ", muted" : ""));
}

void Mixer::openDevice()
{
    auto device = OpenalOutput::open(Backend::Device);
    if (!device) {
        // Remembered so that openSoundOnceTouched() does not try again every frame.
        deviceRefused_ = true;
        return;
    }
    // The new output goes in before the sources move, because createVoice() asks whatever output_
    // holds. The clock is left alone, so scheduled starts keep their frames.
    const auto silent = std::exchange(output_, std::move(device)); // outlives the voices it made
    for (Source* source : sources_.items()) source->moveToNewVoice();
    log(std::string("Audio: mixing to the sound device") + (muted_ ? ", muted" : ""));
}

Mixer::~Mixer()
{
    // Runs while output_ still exists; the members are destroyed only after this body.
    for (Source* source : sources_.items()) source->release();
}

Mixer& Mixer::instance()
{
    if (!processMixer) processMixer = std::make_unique<Mixer>();
    return *processMixer;
}

void Mixer::openInstance(Options options)
{
    // Assigning alone would build the new mixer while the old one still held its device.
    processMixer.reset(); // one device at a time
    processMixer = std::make_unique<Mixer>(options);
}

bool Mixer::setFloat(std::string_view parameter, float decibels)
{
    const auto group = groupOfParameter(parameter);
    if (!group) {
        logError("Audio: no mixer parameter named " + std::string(parameter));
        return false;
    }
    setVolume(*group, decibels);
    return true;
}

std::optional<float> Mixer::getFloat(std::string_view parameter) const
{
    const auto group = groupOfParameter(parameter);
    if (!group) return std::nullopt;
    return volume(*group);
}

void Mixer::setVolume(Group group, float decibels)
{
    // 30 is stored as 20, and -100 as -80, which gainFromDecibels() turns into a gain of 0.
    decibels_[index(group)] = std::clamp(decibels, kSilentDecibels, kMaxDecibels);
    for (Source* source : sources_.items()) {
        if (source->group() == group) source->applyGain();
    }
}

// Muting leaves the stored levels as they are, so getFloat() still reports what was set.
float Mixer::gainOf(Group group) const { return muted_ ? 0.0f : gainFromDecibels(volume(group)); }

void Mixer::attach(Source& source) { sources_.add(&source); }

void Mixer::detach(Source& source) { sources_.remove(&source); }

void Mixer::update(double seconds)
{
    // The fraction is carried over so the clock does not drift: two updates of 0.0101 s are 484.8
    // frames each, and mix 484, then 485 with 0.6 left. Negative time counts as none.
    pendingFrames_ += std::max(seconds, 0.0) * kOutputSampleRate;
    const auto total = static_cast<std::int64_t>(pendingFrames_);
    pendingFrames_ -= static_cast<double>(total);
    block_.assign(static_cast<std::size_t>(total * kOutputChannels), 0.0f);
    startDueSources();
    for (std::int64_t done = 0; done < total;) {
        // With 1600 frames to mix and a start due in 500, the blocks are 500, 1024 and 76.
        const auto frames = std::min({total - done, kMaxMixFrames, framesUntilNextStart()});
        mix(std::span(block_).subspan(static_cast<std::size_t>(done * kOutputChannels),
                                      static_cast<std::size_t>(frames * kOutputChannels)));
        done += frames;
        startDueSources();
    }
    output_->collect();
    if (backend() == Backend::Device) block_.clear();
}

std::int64_t Mixer::framesUntilNextStart()
{
    // Due sources must be started before this is asked: a start at or before frames_ would give a
    // block of zero or negative length. With nothing scheduled the huge value leaves the other
    // limits to decide.
    std::int64_t next = std::numeric_limits<std::int64_t>::max();
    for (const Source* source : sources_.items()) {
        if (source->scheduledFrame_) next = std::min(next, *source->scheduledFrame_ - frames_);
    }
    return next;
}

void Mixer::startDueSources()
{
    for (Source* source : sources_.items()) {
        if (source->scheduledFrame_ && *source->scheduledFrame_ <= frames_) source->play();
    }
}

void Mixer::mix(std::span<float> block)
{
    output_->render(block);
    const auto frames = static_cast<std::int64_t>(block.size() / kOutputChannels);
    frames_ += frames;
    for (Source* source : sources_.items()) source->voice_->advance(frames);
}

} // namespace host::audio
