/*
 * Passes a video decoder's calls on to a core made by the FFmpeg code. The mixer's feed is wrapped
 * in a sink, through which the core delivers the clip's sound. When the FFmpeg code is not loaded
 * there is no core, and the queries and next() answer false.
 */
#include "host/video/decoder.hpp"

#include "host/audio/feed.hpp"
#include "host/audio/output.hpp"
#include "host/core/log.hpp"
#include "host/video/codec_module.hpp"

namespace host::video {

namespace {

// The mixer's feed, as the FFmpeg code sees it.
class FeedSink final : public SoundSink {
public:
    explicit FeedSink(std::shared_ptr<audio::Feed> feed) : feed_(std::move(feed)) {}
    void push(std::span<const std::int16_t> samples) override { feed_->push(samples); }
    void close() override { feed_->close(); }

private:
    std::shared_ptr<audio::Feed> feed_;
};

} // namespace

struct Decoder::Impl {
    std::unique_ptr<DecoderCore> core;
};

Decoder::Decoder(const std::filesystem::path& file, int width, int height, std::shared_ptr<audio::Feed> sound)
    : impl_(std::make_unique<Impl>())
{
    const Codecs* codecs = CodecModule::codecs();
    if (!codecs) {
        logError("Video " + file.string() + ": not played, FFmpeg is not loaded");
        // No sink is made on this path, so the feed is closed here to tell it that no sound will
        // come.
        if (sound) sound->close();
        return;
    }
    // Without a feed the sink stays null, and the core is given nowhere to put sound.
    auto sink = sound ? std::make_unique<FeedSink>(std::move(sound)) : nullptr;
    impl_->core = codecs->decoder(file, width, height, std::move(sink), audio::kOutputSampleRate);
}

Decoder::~Decoder() = default;

bool Decoder::opened() const { return impl_->core && impl_->core->opened(); }
bool Decoder::hasSound() const { return impl_->core && impl_->core->hasSound(); }
bool Decoder::next(Frame& frame) { return impl_->core && impl_->core->next(frame); }

} // namespace host::video
