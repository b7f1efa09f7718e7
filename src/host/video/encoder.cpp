/*
 * Opens a video file for writing and hands its pictures and sound to a thread that works on the
 * FFmpeg core. Opening returns null for an unknown extension, when FFmpeg is not loaded, or when
 * no core can be made. An Encoder that open() returns therefore has both a core and a thread.
 */
#include "host/video/encoder.hpp"

#include "host/core/log.hpp"
#include "host/video/codec_module.hpp"
#include "host/video/encoding_thread.hpp"

namespace host::video {

struct Encoder::Impl {
    // The core has to be declared before the thread, because members are built in that order and
    // the thread is given a reference to it.
    explicit Impl(std::unique_ptr<EncoderCore> c) : core(std::move(c)), thread(*core) {}
    std::unique_ptr<EncoderCore> core;
    EncodingThread thread; // stops before the core goes
};

std::unique_ptr<Encoder> Encoder::open(const std::filesystem::path& file, const Settings& settings)
{
    const Container* container = Container::of(file);
    if (!container) {
        logError("video " + file.string() + ": not written, a video is written as " + Container::names());
        return nullptr;
    }
    const Codecs* codecs = CodecModule::codecs();
    auto core = codecs ? codecs->encoder(file, *container, settings) : nullptr;
    if (!core) return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Encoder>(new Encoder(std::unique_ptr<Impl>(new Impl(std::move(core)))));
}

bool Encoder::knowsContainer(const std::filesystem::path& file)
{
    const Container* container = Container::of(file);
    const Codecs* codecs = CodecModule::codecs();
    return container && codecs && codecs->writesContainer(*container);
}

Encoder::Encoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Also runs after an explicit finish(), so the thread's finish() has to bear a second call.
Encoder::~Encoder() { impl_->thread.finish(); }

void Encoder::addPicture(const std::uint8_t* bgra, int width, int height, double seconds)
{
    impl_->thread.addPicture(bgra, width, height, seconds);
}
void Encoder::addSound(std::span<const float> samples) { impl_->thread.addSound(samples); }
bool Encoder::finish() { return impl_->thread.finish(); }
long Encoder::pictures() const { return impl_->thread.pictures(); }

} // namespace host::video
