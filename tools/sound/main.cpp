// skyvale_synth SOURCE OUTPUT: renders a sound source (see tools/sound/README.md) to a WAV or
// Ogg Vorbis file, chosen by the output's extension.
#include "synth.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

namespace {

// Plenty for effects and short loops, and small in the repository.
constexpr double kVorbisQuality = 0.4;
// The Vorbis encoder crashes on one write of a long piece (a minute and more): it goes in blocks.
constexpr sf_count_t kBlockFrames = 4096;

bool write(const std::filesystem::path& file, const std::vector<float>& samples, int rate)
{
    const bool ogg = file.extension() == ".ogg";
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), sf_strerror(nullptr));
        return false;
    }
    if (ogg) {
        double quality = kVorbisQuality;
        sf_command(out, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    const auto frames = static_cast<sf_count_t>(samples.size());
    bool ok = true;
    for (sf_count_t at = 0; ok && at < frames; at += kBlockFrames) {
        const sf_count_t n = std::min(kBlockFrames, frames - at);
        ok = sf_writef_float(out, samples.data() + at, n) == n;
    }
    sf_close(out);
    return ok;
}

} // namespace

// Exit codes: 2 for wrong usage, 1 for a failure to read, parse or write, 0 for success.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE OUTPUT.wav|OUTPUT.ogg\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    const auto parsed = synth::parse(text.str());
    if (const auto* error = std::get_if<synth::ParseError>(&parsed)) {
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], error->line, error->message.c_str());
        return 1;
    }
    const auto& score = std::get<synth::Score>(parsed);
    std::size_t clipped = 0;
    const auto samples = synth::render(score, &clipped);
    // Clipping is only a warning: the file is still written and the exit code does not change.
    if (clipped > 0) std::fprintf(stderr, "%s: %zu samples clipped; lower the gain\n", argv[1], clipped);
    return write(argv[2], samples, score.sampleRate) ? 0 : 1;
}
