/*
 * Reads sound files through libsndfile as 16-bit frames. open() turns away a file whose channel
 * count or sample rate is out of range before it builds a SoundFile, so an instance has one or two
 * channels and a live handle, which its destructor closes. read() moves the handle's position on
 * and rewind() puts it back at the start.
 */
#include "host/audio/sound_file.hpp"

#include "host/core/log.hpp"

#include <sndfile.h>

#include <array>
#include <fstream>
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

// A RIFF file gives its whole length in its header: what is missing from the end, or 0.
std::uintmax_t riffShortfall(const std::filesystem::path& file)
{
    constexpr std::size_t HEADER = 8; // "RIFF" and the length of what follows
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, HEADER> h{};
    // A file too short to hold the header counts as nothing missing.
    if (!in.read(reinterpret_cast<char*>(h.data()), HEADER)) return 0;
    // The length is little-endian: bytes 24 08 00 00 (hex) mean 2084, so 2092 with the header, and
    // a file of 2000 bytes is 92 short.
    const std::uintmax_t declared = HEADER + (std::uintmax_t{h[4]} | std::uintmax_t{h[5]} << 8 |
                                              std::uintmax_t{h[6]} << 16 | std::uintmax_t{h[7]} << 24);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    return !ec && declared > size ? declared - size : 0;
}
} // namespace

std::unique_ptr<SoundFile> SoundFile::open(const std::filesystem::path& file)
{
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    if (!handle) {
        // With no handle to ask, a null one gives libsndfile's error from the failed open.
        refuse(file, sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels < 1 || info.channels > kMaxChannels) {
        // No SoundFile owns the handle yet, so a refusal has to close it by hand.
        sf_close(handle);
        refuse(file, std::to_string(info.channels) + " channels (mono or stereo only)");
        return nullptr;
    }
    if (info.samplerate < kMinSampleRate || info.samplerate > kMaxSampleRate) {
        sf_close(handle);
        refuse(file, "sample rate " + std::to_string(info.samplerate));
        return nullptr;
    }
    // A cut-off file still plays what it holds; the damage is said.
    if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV) {
        if (const auto missing = riffShortfall(file))
            logError("Audio file truncated (" + std::to_string(missing) + " bytes missing at its end): " + file.string());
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
    // The division drops a partial frame: 1025 samples of room in stereo ask for 512 frames.
    const auto wanted = static_cast<sf_count_t>(out.size() / static_cast<std::size_t>(channels_));
    const sf_count_t got = sf_readf_short(handle_, out.data(), wanted);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

bool SoundFile::rewind() { return sf_seek(handle_, 0, SEEK_SET) == 0; }

} // namespace host::audio
