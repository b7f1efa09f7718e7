/*
 * Decodes a file's pictures into RGBA frames of one fixed size and, where a sink is given, its
 * sound into 16-bit stereo. next() drives it all: it asks the picture decoder for a frame and
 * reads one more packet whenever none is ready. Sound packets met on the way are decoded and
 * pushed at once, so sound advances only while pictures are asked for. A failure that ends
 * decoding sets `ended`; a packet the decoder refuses is passed over, and only the first such
 * damage is logged.
 */
#include "host/video/ffmpeg/ffmpeg_decoder.hpp"

#include "host/video/ffmpeg/ffmpeg.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace host::video {

using ffmpeg::CodecFreer, ffmpeg::FrameFreer, ffmpeg::PacketFreer, ffmpeg::ScaleFreer, ffmpeg::ResampleFreer,
    ffmpeg::describe, ffmpeg::logError;

namespace {

// Far beyond any screen; keeps a bad size from becoming a huge allocation.
constexpr int kMaxSide = 8192;
constexpr int kSoundChannels = 2;
// swscale's vector code may write a little past the last pixel of the last row.
constexpr std::size_t kScaleSlack = 256;

struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};

// The largest rectangle of the picture's shape that fits the target, centred.
Placement fitInside(double pictureWidth, double pictureHeight, int width, int height)
{
    // The tighter side decides: a 768 x 576 picture in 1280 x 720 gives min(1.667, 1.25) = 1.25,
    // so it becomes 960 x 720 at x = 160, y = 0.
    const double scale = std::min(width / pictureWidth, height / pictureHeight);
    // A very flat or narrow picture can round to 0 here, and the scaler needs at least one pixel
    // each way.
    const int w = std::clamp(static_cast<int>(std::lround(pictureWidth * scale)), 1, width);
    const int h = std::clamp(static_cast<int>(std::lround(pictureHeight * scale)), 1, height);
    return {(width - w) / 2, (height - h) / 2, w, h};
}

// Opens a decoder for the stream FFmpeg rates best of this type. On success `stream` is the index
// by which readPacket() sorts packets; on null it is negative and matches no packet.
std::unique_ptr<AVCodecContext, CodecFreer> openCodec(AVFormatContext* format, AVMediaType type, int& stream)
{
    const AVCodec* codec = nullptr;
    stream = av_find_best_stream(format, type, -1, -1, &codec, 0);
    if (stream < 0 || !codec) return nullptr;
    std::unique_ptr<AVCodecContext, CodecFreer> context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), format->streams[stream]->codecpar) < 0 ||
        avcodec_open2(context.get(), codec, nullptr) < 0) {
        stream = -1;
        return nullptr;
    }
    return context;
}

// All opening happens in the constructor. A file that cannot be opened shows in opened(), and as
// `ended` is then set, next() returns false without touching the null codec.
struct FfmpegDecoder final : DecoderCore {
    FfmpegDecoder(const std::filesystem::path& file_, int width_, int height_, std::unique_ptr<SoundSink> sound_,
                  int soundRate_)
        : file(file_), width(width_), height(height_), sound(std::move(sound_)), soundRate(soundRate_)
    {
        open();
        // Tells the sink at once that no sound will come, without waiting for a call of next().
        if (ended && sound) sound->close();
    }
    ~FfmpegDecoder() override { ScaleFreer{}(scaler); }

    bool opened() const override { return video != nullptr; }
    bool hasSound() const override { return audio != nullptr; }

    std::filesystem::path file;
    int width;
    int height;
    std::unique_ptr<SoundSink> sound;
    int soundRate;
    std::unique_ptr<AVFormatContext, FormatCloser> format;
    std::unique_ptr<AVCodecContext, CodecFreer> video;
    std::unique_ptr<AVCodecContext, CodecFreer> audio;
    std::unique_ptr<AVFrame, FrameFreer> picture{av_frame_alloc()};
    std::unique_ptr<AVFrame, FrameFreer> samples{av_frame_alloc()};
    std::unique_ptr<AVPacket, PacketFreer> packet{av_packet_alloc()};
    std::unique_ptr<SwrContext, ResampleFreer> resampler;
    SwsContext* scaler = nullptr; // owned: reused by sws_getCachedContext
    std::vector<std::int16_t> converted;
    int videoStream = -1;
    int audioStream = -1;
    // Pictures converted so far, and so the index of the next one.
    int count = 0;
    // Set once the end of the file was sent to the decoders; no packet is read after that.
    bool draining = false;
    bool ended = false;
    bool damageLogged = false;

    void fail(const std::string& what)
    {
        logError("Video " + file.string() + ": " + what);
        ended = true;
    }

    void damaged(int error)
    {
        if (!damageLogged) logError("Video " + file.string() + ": damaged data skipped (" + describe(error) + ")");
        damageLogged = true;
    }

    void open()
    {
        if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
            return fail("no picture size " + std::to_string(width) + " x " + std::to_string(height));
        }
        // This level holds for the whole process, not for this file alone.
        av_log_set_level(AV_LOG_FATAL); // failures are reported as our own error lines
        AVFormatContext* opened = nullptr;
        // On failure FFmpeg frees the context itself, so `format` takes ownership only after
        // success.
        if (const int error = avformat_open_input(&opened, file.c_str(), nullptr, nullptr); error < 0) {
            return fail(describe(error));
        }
        format.reset(opened);
        if (const int error = avformat_find_stream_info(format.get(), nullptr); error < 0) return fail(describe(error));
        video = openCodec(format.get(), AVMEDIA_TYPE_VIDEO, videoStream);
        if (!video) return fail("no picture that can be decoded");
        if (sound) openSound();
    }

    // Sound is optional: when it cannot be decoded or converted, `audio` ends up null, hasSound()
    // says so and the pictures go on.
    void openSound()
    {
        audio = openCodec(format.get(), AVMEDIA_TYPE_AUDIO, audioStream);
        if (!audio) return;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        SwrContext* made = nullptr;
        if (swr_alloc_set_opts2(&made, &stereo, AV_SAMPLE_FMT_S16, soundRate, &audio->ch_layout,
                                audio->sample_fmt, audio->sample_rate, 0, nullptr) < 0 ||
            swr_init(made) < 0) {
            swr_free(&made);
            logError("Video " + file.string() + ": its sound cannot be converted; playing without it");
            audio.reset();
            // No packet carries index -1, so readPacket() drops the sound packets and never
            // reaches the decoder that was just freed.
            audioStream = -1;
            return;
        }
        resampler.reset(made);
    }

    // Asks for a picture before feeding a packet, since one packet may give none or several.
    // AVERROR(EAGAIN) means more data is needed, AVERROR_EOF that the drained decoder is empty.
    // Each call after the end returns false and closes the sink again, so its close() must bear
    // being repeated.
    bool next(Frame& frame) override
    {
        while (!ended) {
            const int got = avcodec_receive_frame(video.get(), picture.get());
            if (got == 0) return convert(frame);
            if (got == AVERROR_EOF) {
                if (count == 0) fail("no picture could be decoded (damaged or cut short)");
                break;
            }
            if (got != AVERROR(EAGAIN)) {
                fail(describe(got));
                break;
            }
            readPacket();
        }
        ended = true;
        if (sound) sound->close();
        return false;
    }

    // Feeds the decoders one more packet, or the end of the file.
    void readPacket()
    {
        // Once drained, a decoder owes pictures or AVERROR_EOF. If it still asked for data, next()
        // would go round forever without this check.
        if (draining) return fail("the decoder wants data after the end");
        const int read = av_read_frame(format.get(), packet.get());
        if (read < 0) {
            if (read != AVERROR_EOF) damaged(read);
            draining = true;
            // The null packet starts draining: pictures held back for reordering still come out
            // through next(). A read error takes the same path, so what was read before it is
            // shown.
            avcodec_send_packet(video.get(), nullptr);
            if (audio) decodeSound(nullptr);
            return;
        }
        if (packet->stream_index == videoStream) {
            if (const int error = avcodec_send_packet(video.get(), packet.get()); error < 0) damaged(error);
        } else if (packet->stream_index == audioStream) {
            decodeSound(packet.get());
        }
        // The packet object is reused, so its data is released before the next read.
        av_packet_unref(packet.get());
    }

    void decodeSound(const AVPacket* from)
    {
        if (const int error = avcodec_send_packet(audio.get(), from); error < 0 && error != AVERROR_EOF) {
            return damaged(error);
        }
        while (avcodec_receive_frame(audio.get(), samples.get()) == 0) {
            // This is an upper bound that includes samples still inside the resampler. For
            // example, 1024 samples at 44100 Hz become about 1115 at 48000 Hz, which takes 2230
            // values in stereo; `made` tells how many really came.
            const int room = swr_get_out_samples(resampler.get(), samples->nb_samples);
            if (room <= 0) continue;
            converted.resize(static_cast<std::size_t>(room) * kSoundChannels);
            auto* out = reinterpret_cast<std::uint8_t*>(converted.data());
            const int made = swr_convert(resampler.get(), &out, room, const_cast<const std::uint8_t**>(samples->extended_data),
                                         samples->nb_samples);
            // The span points into `converted`, which the next sound frame overwrites, so the sink
            // has to copy what it keeps.
            if (made > 0) sound->push(std::span(converted).first(static_cast<std::size_t>(made) * kSoundChannels));
        }
    }

    bool convert(Frame& frame)
    {
        const AVStream* stream = format->streams[videoStream];
        const AVRational aspect = av_guess_sample_aspect_ratio(format.get(), const_cast<AVStream*>(stream), picture.get());
        // Pixels need not be square: 720 x 576 with a pixel shape of 16:15 is shown as 768 x 576.
        // An unknown shape counts as square.
        const double pixelShape = aspect.num > 0 && aspect.den > 0 ? av_q2d(aspect) : 1.0;
        const Placement fit = fitInside(picture->width * pixelShape, picture->height, width, height);
        // Gives back the same context while sizes and format stay the same; if the stream changes
        // midway it frees the old one and makes another.
        scaler = sws_getCachedContext(scaler, picture->width, picture->height, static_cast<AVPixelFormat>(picture->format),
                                      fit.width, fit.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) {
            fail("pictures cannot be converted");
            return false;
        }
        paintBlack(frame, fit);
        // Starts at the rectangle's corner but steps by whole frame rows, so each picture row
        // lands between the bars. With x = 160 and y = 0 the first byte is 640.
        std::uint8_t* target[4] = {frame.rgba.data() + (static_cast<std::size_t>(fit.y) * width + fit.x) * 4};
        const int strides[4] = {width * 4};
        sws_scale(scaler, picture->data, picture->linesize, 0, picture->height, target, strides);
        frame.index = count++;
        frame.time = timeOf(picture->best_effort_timestamp, stream->time_base, frame.index);
        frame.duration = durationOf(stream);
        return true;
    }

    // Only when the frame's buffer last held another layout: the bars stay black otherwise.
    void paintBlack(Frame& frame, const Placement& fit) const
    {
        const auto bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        if (frame.width == width && frame.height == height && frame.picture == fit &&
            frame.rgba.size() == bytes + kScaleSlack)
            return;
        frame.width = width;
        frame.height = height;
        frame.picture = fit;
        frame.rgba.assign(bytes + kScaleSlack, 0);
        // Zeroed pixels are transparent, so the bars need their alpha set. The slack behind the
        // last pixel stays zero, which makes `rgba` longer than width x height x 4.
        for (std::size_t alpha = 3; alpha < bytes; alpha += 4) frame.rgba[alpha] = 255;
    }

    // Seconds since the stream's start. With a time base of 1/90000 and a start of 9000, stamp
    // 99000 gives 1.0. A picture without a stamp is placed by its index: number 50 at 25 a second
    // gives 2.0.
    double timeOf(std::int64_t stamp, AVRational base, int index) const
    {
        if (stamp == AV_NOPTS_VALUE) return index * durationOf(format->streams[videoStream]);
        const std::int64_t start = format->streams[videoStream]->start_time;
        return av_q2d(base) * static_cast<double>(stamp - (start == AV_NOPTS_VALUE ? 0 : start));
    }

    double durationOf(const AVStream* stream) const
    {
        const AVRational rate = av_guess_frame_rate(format.get(), const_cast<AVStream*>(stream), picture.get());
        // The rate is turned over: 30000/1001 pictures a second give about 0.0334 seconds each. An
        // unknown rate gives 0.
        return rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 0.0;
    }
};

} // namespace

// The result is never null; the caller has to ask opened() whether the file can be played.
std::unique_ptr<DecoderCore> openFfmpegDecoder(const std::filesystem::path& file, int width, int height,
                                               std::unique_ptr<SoundSink> sound, int soundRate)
{
    return std::make_unique<FfmpegDecoder>(file, width, height, std::move(sound), soundRate);
}

} // namespace host::video
