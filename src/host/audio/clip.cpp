/*
 * Turns sound files into shared clips and opens streamed ones again for playing. Loading opens the
 * file, then either decodes all of it into samples or keeps just its path, format and length, to
 * be read later through openStream(). Clips asked for by resource name pass through a cache that
 * does not keep them alive. Failures come back as null.
 */
#include "host/audio/clip.hpp"

#include "host/audio/sound_file.hpp"
#include "host/core/log.hpp"
#include "host/store/resources.hpp"

#include <map>

namespace host::audio {

namespace {
// Longer sounds belong in a stream; this also keeps a clip inside what a device buffer takes.
constexpr std::int64_t kMaxDecodedSeconds = 600;
constexpr std::size_t kReadFrames = 16384;

class FileStream final : public Stream {
public:
    explicit FileStream(std::unique_ptr<SoundFile> file) : file_(std::move(file)) {}
    int channels() const override { return file_->channels(); }
    int sampleRate() const override { return file_->sampleRate(); }
    std::size_t read(std::span<std::int16_t> out) override
    {
        const std::size_t got = file_->read(out);
        // A read of no frames counts as the end; a successful rewind clears the mark.
        exhausted_ = got == 0;
        return got;
    }
    bool exhausted() const override { return exhausted_; }
    bool rewind() override
    {
        exhausted_ = !file_->rewind();
        return !exhausted_;
    }

private:
    std::unique_ptr<SoundFile> file_;
    bool exhausted_ = false;
};

bool decode(SoundFile& in, std::vector<std::int16_t>& samples, const std::filesystem::path& file)
{
    const auto channels = static_cast<std::size_t>(in.channels());
    // Counted in samples, not frames: 600 s of 44100 Hz stereo gives 600 * 44100 * 2 = 52,920,000.
    const auto limit = static_cast<std::size_t>(kMaxDecodedSeconds * in.sampleRate()) * channels;
    std::vector<std::int16_t> block(kReadFrames * channels);
    while (std::size_t got = in.read(block)) {
        samples.insert(samples.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got * channels));
        if (samples.size() > limit) {
            logError("Audio clip longer than " + std::to_string(kMaxDecodedSeconds) + " s, stream it: " + file.string());
            return false;
        }
    }
    return true;
}
} // namespace

std::shared_ptr<const Clip> Clip::load(const std::filesystem::path& file, Loading loading)
{
    auto in = SoundFile::open(file);
    if (!in) return nullptr;
    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<Clip> clip(new Clip);
    clip->file_ = file;
    clip->channels_ = in->channels();
    clip->sampleRate_ = in->sampleRate();
    clip->streamed_ = loading == Loading::Streamed;
    if (clip->streamed_) {
        clip->frames_ = in->frames();
    } else {
        if (!decode(*in, clip->samples_, file)) return nullptr;
        clip->frames_ = static_cast<std::int64_t>(clip->samples_.size()) / clip->channels_;
    }
    if (clip->frames_ <= 0) {
        logError("Audio clip holds no sound: " + file.string());
        return nullptr;
    }
    return clip;
}

std::shared_ptr<const Clip> Clip::fromResource(std::string_view name, Loading loading)
{
    // Weak pointers let a clip die with its last user. The loading mode is part of the key, as a
    // decoded and a streamed clip of one file are different objects. A failed load stores null, so
    // the next request tries again.
    static std::map<std::pair<std::filesystem::path, Loading>, std::weak_ptr<const Clip>> inUse;
    const auto file = resources().resolve(name, ResourceKind::Audio);
    if (!file) return nullptr;
    auto& cached = inUse[{*file, loading}];
    if (auto clip = cached.lock()) return clip;
    auto clip = load(*file, loading);
    cached = clip;
    return clip;
}

std::unique_ptr<Stream> Clip::openStream() const
{
    // Each stream opens the file anew, so voices sharing a clip keep separate read positions.
    auto in = SoundFile::open(file_);
    if (!in) return nullptr;
    return std::make_unique<FileStream>(std::move(in));
}

} // namespace host::audio
