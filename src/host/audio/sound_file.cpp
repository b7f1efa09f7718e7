#include "host/audio/sound_file.hpp"

#include "host/core/log.hpp"

#include <sndfile.h>

#include <string>

namespace host::audio {

namespace {
constexpr int kMaxChannels = 2;
constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 192000;

void refuse(const std::filesystem::path& file, const std::string& why)
{
    logError("Cannot read audio file " + file.string() + ": " + why);
}
} // namespace

std::unique_ptr<SoundFile> SoundFile::open(const std::filesystem::path& file)
{
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    if (!handle) {
        refuse(file, sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels < 1 || info.channels > kMaxChannels) {
        sf_close(handle);
        refuse(file, std::to_string(info.channels) + " channels (mono or stereo only)");
        return nullptr;
    }
    if (info.samplerate < kMinSampleRate || info.samplerate > kMaxSampleRate) {
        sf_close(handle);
        refuse(file, "sample rate " + std::to_string(info.samplerate));
        return nullptr;
    }
    return std::unique_ptr<SoundFile>(new SoundFile(handle, info.channels, info.samplerate, info.frames));
}

SoundFile::SoundFile(SNDFILE* handle, int channels, int sampleRate, std::int64_t frames)
    : handle_(handle), channels_(channels), sampleRate_(sampleRate), frames_(frames)
{
}

SoundFile::~SoundFile() { sf_close(handle_); }

std::size_t SoundFile::read(std::span<std::int16_t> out)
{
    const auto wanted = static_cast<sf_count_t>(out.size() / static_cast<std::size_t>(channels_));
    const sf_count_t got = sf_readf_short(handle_, out.data(), wanted);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

bool SoundFile::rewind() { return sf_seek(handle_, 0, SEEK_SET) == 0; }

} // namespace host::audio
