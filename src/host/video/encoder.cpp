#include "host/video/encoder.hpp"

#include "host/video/codec_module.hpp"

namespace host::video {

struct Encoder::Impl {
    std::unique_ptr<EncoderCore> core;
};

std::unique_ptr<Encoder> Encoder::open(const std::filesystem::path& file, const Settings& settings)
{
    const Codecs* codecs = CodecModule::codecs();
    auto core = codecs ? codecs->encoder(file, settings) : nullptr;
    if (!core) return nullptr;
    return std::unique_ptr<Encoder>(new Encoder(std::unique_ptr<Impl>(new Impl{std::move(core)})));
}

bool Encoder::knowsContainer(const std::filesystem::path& file)
{
    const Codecs* codecs = CodecModule::codecs();
    return codecs && codecs->knowsContainer(file);
}

Encoder::Encoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Encoder::~Encoder() { impl_->core->finish(); }

void Encoder::addPicture(const std::uint8_t* bgra, int width, int height, double seconds)
{
    impl_->core->addPicture(bgra, width, height, seconds);
}
void Encoder::addSound(std::span<const float> samples) { impl_->core->addSound(samples); }
bool Encoder::finish() { return impl_->core->finish(); }
long Encoder::pictures() const { return impl_->core->pictures(); }

} // namespace host::video
