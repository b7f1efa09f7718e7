/*
 * Opens a sound file and gives out its content as interleaved 16-bit frames. SoundFile::open picks
 * a library by the first four bytes and gets back a decoder with the channels, rate and length
 * that library reported. Only when channels and rate pass the limits is a SoundFile built around
 * the decoder, which it owns and to which it passes reads and rewinds. A refusal is logged where
 * it is found, and the caller gets null.
 */
#include "host/audio/sound_file.hpp"

#include "host/core/log.hpp"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <array>
#include <fstream>
#include <optional>
#include <string>

namespace host::audio {

namespace {
constexpr int kMaxChannels = 2;
// Both ends are accepted: 1000 and 192000 pass, 999 and 192001 are refused.
constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 192000;

void refuse(const std::filesystem::path& file, const std::string& why)
{
    logError("Cannot read audio file " + file.string() + ": " + why);
}

// The first bytes of a file, as many as it has up to `n`.
std::string leadingBytes(const std::filesystem::path& file, std::size_t n)
{
    // A file that cannot be opened gives an empty string and no error, so callers check the size
    // or compare the content.
    std::ifstream in(file, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// A RIFF file gives its whole length in its header: what is missing from the end, or 0.
std::uintmax_t riffShortfall(const std::filesystem::path& file)
{
    constexpr std::size_t HEADER = 8; // "RIFF" and the length of what follows
    const std::string h = leadingBytes(file, HEADER);
    if (h.size() < HEADER) return 0;
    // Goes through unsigned char because plain char may be signed, and a byte of 0x80 or more
    // would then widen to a huge value.
    auto byte = [&h](std::size_t i) { return std::uintmax_t{static_cast<unsigned char>(h[i])}; };
    // The length is little-endian and leaves out the header itself: bytes 24 08 00 00 (hex) give
    // 36 + 2048 = 2084, so 2092 are declared, and a file of 2000 is 92 short.
    const std::uintmax_t declared = HEADER + (byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // Compared before subtracting, since the unsigned difference would wrap for a file longer than
    // declared.
    return !ec && declared > size ? declared - size : 0;
}

struct Opened {
    std::unique_ptr<SoundFile::Decoder> decoder;
    int channels = 0, sampleRate = 0;
    std::int64_t frames = 0;
};

// Owns the handle and closes it; a copy would close it a second time.
class SndfileDecoder : public SoundFile::Decoder {
public:
    explicit SndfileDecoder(SNDFILE* handle) : handle_(handle) {}
    ~SndfileDecoder() override { sf_close(handle_); }
    SndfileDecoder(const SndfileDecoder&) = delete;
    SndfileDecoder& operator=(const SndfileDecoder&) = delete;
    std::size_t readFrames(std::int16_t* out, std::size_t frames) override
    {
        const sf_count_t got = sf_readf_short(handle_, out, static_cast<sf_count_t>(frames));
        // An error count below zero must not reach the unsigned result, where it would look like a
        // huge number of frames.
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }
    bool rewind() override { return sf_seek(handle_, 0, SEEK_SET) == 0; }

private:
    SNDFILE* handle_;
};

std::optional<Opened> openWithSndfile(const std::filesystem::path& file)
{
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    if (!handle) {
        refuse(file, sf_strerror(nullptr));
        return std::nullopt;
    }
    // A cut-off file still plays what it holds; the damage is said.
    if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV) {
        if (const auto missing = riffShortfall(file))
            logError("Audio file truncated (" + std::to_string(missing) + " bytes missing at its end): " + file.string());
    }
    return Opened{std::make_unique<SndfileDecoder>(handle), info.channels, info.samplerate, info.frames};
}

class VorbisDecoder : public SoundFile::Decoder {
public:
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;
    ~VorbisDecoder() override { ov_clear(&file_); }

    // Nothing, and the library's own word for it in `why`, when the file is not Ogg Vorbis.
    static std::unique_ptr<VorbisDecoder> open(const std::filesystem::path& path, std::string& why)
    {
        // The constructor is private, out of make_unique's reach, so that a decoder is obtained
        // only through this function.
        std::unique_ptr<VorbisDecoder> d(new VorbisDecoder);
        // On failure the library has freed what it read and closed the file; clearing the
        // emptied state again (the destructor) is harmless.
        if (const int error = ov_fopen(path.c_str(), &d->file_)) {
            why = error == OV_ENOTVORBIS ? "not Vorbis data" : error == OV_EBADHEADER ? "a damaged Vorbis header" : "not a readable Ogg file";
            return nullptr;
        }
        return d;
    }
    const vorbis_info& info() { return *ov_info(&file_, -1); }
    std::int64_t frames() { return ov_pcm_total(&file_, -1); }

    std::size_t readFrames(std::int16_t* out, std::size_t frames) override
    {
        const int channels = info().channels;
        std::size_t done = 0;
        // One ov_read often gives less than asked, so reads repeat until the buffer is full. For
        // 1024 stereo frames the first asks for 4096 bytes; if 2048 come, done becomes 512 and the
        // next read writes 1024 samples further on.
        while (done < frames) {
            const std::size_t bytes = (frames - done) * static_cast<std::size_t>(channels) * sizeof(std::int16_t);
            int section = 0;
            const long got = ov_read(&file_, reinterpret_cast<char*>(out + done * static_cast<std::size_t>(channels)),
                                     static_cast<int>(std::min<std::size_t>(bytes, kMaxRead)), 0, 2, 1, &section);
            // A hole in the stream (OV_HOLE) is skipped as libsndfile skips it; an error or the end stops.
            if (got == OV_HOLE) continue;
            // Frames decoded before the stop are still returned.
            if (got <= 0) break;
            done += static_cast<std::size_t>(got) / (static_cast<std::size_t>(channels) * sizeof(std::int16_t));
        }
        return done;
    }
    bool rewind() override { return ov_pcm_seek(&file_, 0) == 0; }

private:
    static constexpr std::size_t kMaxRead = 1 << 16;
    VorbisDecoder() = default;
    OggVorbis_File file_{};
};

std::optional<Opened> openWithVorbisfile(const std::filesystem::path& file)
{
    std::string why;
    auto decoder = VorbisDecoder::open(file, why);
    if (!decoder) {
        refuse(file, why);
        return std::nullopt;
    }
    const vorbis_info& info = decoder->info();
    // Fetched before the return, because there decoder is moved from first and would be null. The
    // info reference survives that move: only the pointer changes hands, not the object behind it.
    const std::int64_t frames = decoder->frames();
    return Opened{std::move(decoder), info.channels, static_cast<int>(info.rate), frames};
}

} // namespace

std::unique_ptr<SoundFile> SoundFile::open(const std::filesystem::path& file)
{
    // A missing or very short file does not match either, so it is libsndfile's reason that gets
    // logged.
    auto opened = leadingBytes(file, 4) == "OggS" ? openWithVorbisfile(file) : openWithSndfile(file);
    if (!opened) return nullptr;
    // The lower bound also protects read, which divides by the channel count.
    if (opened->channels < 1 || opened->channels > kMaxChannels) {
        refuse(file, std::to_string(opened->channels) + " channels (mono or stereo only)");
        return nullptr;
    }
    if (opened->sampleRate < kMinSampleRate || opened->sampleRate > kMaxSampleRate) {
        refuse(file, "sample rate " + std::to_string(opened->sampleRate));
        return nullptr;
    }
    return std::unique_ptr<SoundFile>(new SoundFile(std::move(opened->decoder), opened->channels, opened->sampleRate, opened->frames));
}

SoundFile::SoundFile(std::unique_ptr<Decoder> decoder, int channels, int sampleRate, std::int64_t frames)
    : decoder_(std::move(decoder)), channels_(channels), sampleRate_(sampleRate), frames_(frames)
{
}

SoundFile::~SoundFile() = default;

std::size_t SoundFile::read(std::span<std::int16_t> out)
{
    // The span counts samples, the decoder frames: 1001 samples of stereo ask for 500 frames and
    // leave the last sample untouched.
    return decoder_->readFrames(out.data(), out.size() / static_cast<std::size_t>(channels_));
}

bool SoundFile::rewind() { return decoder_->rewind(); }

} // namespace host::audio
