/*
 * Runs an OpenAL context on either the default sound device or a loopback device that mixes only
 * in render(). open() is the one way in, and gives an object only when both device and context
 * exist. Since the current context is shared state, the methods that make AL calls begin with
 * use(). Decoded clips are uploaded once into buffers_, which watches them through weak pointers,
 * so the cache never keeps a clip alive; bufferFor() and collect() drop entries whose clip has
 * gone.
 */
#include "host/audio/openal_output.hpp"

#include "host/audio/clip.hpp"
#include "host/audio/library_messages.hpp"
#include "host/audio/openal_voice.hpp"
#include "host/audio/silent_output.hpp"
#include "host/core/log.hpp"

#include <string>
#include <vector>

namespace host::audio {

namespace {
// OpenAL Soft allows 256 sources unless asked for more; a populated level holds many.
constexpr ALCint kMaxSources = 1024;

// A browser's OpenAL (on Web Audio) has no loopback device.
#ifdef ALC_SOFT_loopback
ALCdevice* openLoopback()
{
    // The loopback functions belong to an extension, so they are looked up at run time; null here
    // lets the caller fall back.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto openDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    return openDevice ? openDevice(nullptr) : nullptr;
}

std::vector<ALCint> attributesFor(Backend backend)
{
    // The list is pairs of name and value, closed by a single zero. The loopback format must match
    // what render() is handed: stereo floats at kOutputSampleRate.
    std::vector<ALCint> attributes{ALC_MONO_SOURCES, kMaxSources};
    if (backend == Backend::Loopback) {
        // A plain linear mix, so levels measured in the output are the levels set.
        attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                             ALC_FLOAT_SOFT, ALC_FREQUENCY, kOutputSampleRate, ALC_OUTPUT_LIMITER_SOFT,
                                             ALC_FALSE, ALC_HRTF_SOFT, ALC_FALSE});
    }
    attributes.push_back(0);
    return attributes;
}

RenderSamples renderSamplesOf(ALCdevice* device)
{
    return reinterpret_cast<RenderSamples>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
}
#else
ALCdevice* openLoopback() { return nullptr; }
std::vector<ALCint> attributesFor(Backend) { return {ALC_MONO_SOURCES, kMaxSources, 0}; }
RenderSamples renderSamplesOf(ALCdevice*) { return nullptr; }
#endif
} // namespace

std::unique_ptr<OpenalOutput> OpenalOutput::open(Backend backend)
{
    // Must come before the device is opened, since opening is what sets off the libraries'
    // messages.
    routeLibraryMessages();
    ALCdevice* device = backend == Backend::Loopback ? openLoopback() : alcOpenDevice(nullptr);
    if (!device) {
        logWarning(backend == Backend::Loopback ? "Audio: no OpenAL loopback device" : "Audio: no sound device");
        return nullptr;
    }
    const auto attributes = attributesFor(backend);
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!context) {
        logError("Audio: cannot create an OpenAL context");
        // Nothing owns the device until the OpenalOutput below is made, so it is closed by hand.
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenalOutput> output(new OpenalOutput(backend, device, context, renderSamplesOf(device)));
    output->use();
    // Distance plays no part in loudness; the gains set on the voices decide it.
    alDistanceModel(AL_NONE);
    return output;
}

OpenalOutput::OpenalOutput(Backend backend, ALCdevice* device, ALCcontext* context, RenderSamples renderSamples)
    : backend_(backend), device_(device), context_(context), renderSamples_(renderSamples)
{
}

OpenalOutput::~OpenalOutput()
{
    // The order matters: buffers are deleted with their own context current, the context is
    // released before it is destroyed, and the device is closed last. Voices must be gone by now,
    // as AL does not delete a buffer still attached to a source.
    use();
    for (auto& [clip, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenalOutput::use()
{
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

std::unique_ptr<Voice> OpenalOutput::createVoice()
{
    use();
    auto voice = OpenalVoice::create(*this);
    if (voice) return voice;
    if (!sourcesExhausted_) logError("Audio: out of OpenAL sources; further sources are silent");
    sourcesExhausted_ = true;
    return createSilentVoice();
}

void OpenalOutput::render(std::span<float> block)
{
    if (backend_ != Backend::Loopback) return;
    use();
    // The count is in frames, not samples: 2048 floats are 1024 stereo frames.
    renderSamples_(device_, block.data(), static_cast<ALCsizei>(block.size() / kOutputChannels));
}

ALuint OpenalOutput::bufferFor(const std::shared_ptr<const Clip>& clip)
{
    use();
    auto found = buffers_.find(clip.get());
    if (found != buffers_.end()) {
        // The key is a bare address, which a new clip may get after an old one is freed. An
        // expired entry is therefore replaced, or the new clip would play the old sound.
        if (!found->second.clip.expired()) return found->second.buffer;
        alDeleteBuffers(1, &found->second.buffer);
        buffers_.erase(found);
    }
    // AL keeps the first error until it is read, so an older one is cleared to keep it from being
    // blamed on this upload.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto samples = clip->samples();
    alBufferData(buffer, formatFor(clip->channels()), samples.data(), static_cast<ALsizei>(samples.size_bytes()),
                 clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        logError("Audio: the device refused the clip " + clip->file().string());
        alDeleteBuffers(1, &buffer);
        // 0 is AL's "no buffer". A failure is not cached, so the next call tries the upload again.
        return 0;
    }
    buffers_.emplace(clip.get(), Cached{clip, buffer});
    return buffer;
}

void OpenalOutput::collect()
{
    use();
    // A voice holds the clip whose buffer it has attached, so an expired clip means its buffer is
    // free to delete.
    std::erase_if(buffers_, [](auto& entry) {
        if (!entry.second.clip.expired()) return false;
        alDeleteBuffers(1, &entry.second.buffer);
        return true;
    });
}

// Both formats are 16-bit, as Clip's samples are.
ALenum formatFor(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

} // namespace host::audio
