/*
 * Encodes BGRA pictures and interleaved stereo floats into one file. open() sets up the encoders,
 * then the file and its header; addPicture() and addSound() convert their input and send it
 * through encode(), the one way from an encoder to the muxer. finish() drains both encoders,
 * writes the trailer and closes. The first failure sets `failed`: later input is then ignored, and
 * finish() cuts the file back to its last whole part or removes it. Nothing here locks, so calls
 * must come one at a time.
 */
#include "host/video/ffmpeg/ffmpeg_encoder.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/video/ffmpeg/ffmpeg.hpp"

namespace host::video {

using ffmpeg::CodecFreer, ffmpeg::FrameFreer, ffmpeg::PacketFreer, ffmpeg::ScaleFreer, ffmpeg::ResampleFreer,
    ffmpeg::describe, ffmpeg::log, ffmpeg::logError, ffmpeg::reasonOf;

namespace {

constexpr int kSoundChannels = 2;
constexpr std::int64_t kSoundBitRate = 128000;
// Small files that still look like the game: x264's quality scale (lower is better).
constexpr const char* kPictureQuality = "23";
constexpr const char* kPicturePreset = "veryfast";
// A fixed number of coding threads: x264 then makes the same bytes on any machine, and holds
// as many pictures in memory as it needs for these few (it would take one and a half a core).
constexpr int kPictureThreads = 4;
// MP4 in fragments, one from each key picture: each is playable once written, and no index
// is left to write at the end.
constexpr const char* kFragmentedMp4 = "+frag_keyframe+empty_moov+default_base_moof";
constexpr int kMaxSide = 8192;
// Shorter frame times, zero included, are raised to this, so dividing by the frame time stays
// finite.
constexpr double kMinFrameTime = 1.0 / 1000;
// FFmpeg's own error codes lie far below the negated system error numbers.
constexpr int kFirstFfmpegError = 4096;

// Unlike avformat_close_input, avformat_free_context leaves the file open, so it is closed first.
// After finish() `pb` is already null and avio_closep does nothing.
struct FormatFreer {
    void operator()(AVFormatContext* c) const
    {
        if (c && !(c->oformat->flags & AVFMT_NOFILE)) avio_closep(&c->pb);
        avformat_free_context(c);
    }
};
struct FifoFreer {
    void operator()(AVAudioFifo* f) const { av_audio_fifo_free(f); }
};

// x264 is asked for by name, because a search by codec id may find another H.264 encoder that does
// not know its preset and quality options. The result is null when FFmpeg has neither encoder.
const AVCodec* pictureCodec()
{
    if (const AVCodec* c = avcodec_find_encoder_by_name("libx264")) return c;
    return avcodec_find_encoder(AV_CODEC_ID_MPEG4);
}

// One encoder and its stream in the file.
struct Track {
    std::unique_ptr<AVCodecContext, CodecFreer> codec;
    // Belongs to the format context, which frees it.
    AVStream* stream = nullptr;
};

struct FfmpegEncoder final : EncoderCore {
    std::filesystem::path file;
    const Container* container = nullptr;
    Encoder::Settings settings;
    long pictureCount = 0;
    std::unique_ptr<AVFormatContext, FormatFreer> format;
    Track picture, sound;
    std::unique_ptr<AVFrame, FrameFreer> pictureFrame, soundFrame;
    std::unique_ptr<AVPacket, PacketFreer> packet{av_packet_alloc()};
    std::unique_ptr<SwsContext, ScaleFreer> scaler;
    std::unique_ptr<SwrContext, ResampleFreer> resampler;
    std::unique_ptr<AVAudioFifo, FifoFreer> fifo;
    // A slot is a time counted in frame times, with -1 for none yet. `soundSamples` counts the
    // samples per channel already sent, which is the pts of the next sound frame.
    std::int64_t firstSlot = -1, lastSlot = -1, soundSamples = 0;
    std::int64_t wholeBytes = -1; // of the file, on disk, up to the last whole part (-1: none yet)
    bool failed = false, finished = false;

    // Only the first failure is logged, as later ones tend to follow from it. The result is false
    // throughout, so that callers can return it directly. On Linux a full disk is -28, which lies
    // within the system range and is put in the host's words for 28.
    bool fail(const std::string& what, int error = 0)
    {
        // A file system's refusal (a full disk, say) reads as any other file's.
        const bool systemError = error < 0 && -error < kFirstFfmpegError;
        if (!failed)
            logError(systemError ? "could not write " + file.string() + ": " + reasonOf(-error)
                                 : "video " + file.string() + ": " + what + (error ? ": " + describe(error) : ""));
        failed = true;
        return false;
    }

    // Everything written so far onto the disk; from here on the file is whole up to its end.
    void flushWhole()
    {
        if (!format || !format->pb) return;
        avio_flush(format->pb);
        // The context keeps its error once a write has failed, so `wholeBytes` stays at the last
        // good position.
        if (format->pb->error >= 0) wholeBytes = avio_tell(format->pb);
    }

    // A failed write leaves what was whole before it, which plays; a file with nothing whole goes.
    void cutBackToWhole() const
    {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return;
        if (wholeBytes > 0) std::filesystem::resize_file(file, static_cast<std::uintmax_t>(wholeBytes), ec);
        else std::filesystem::remove(file, ec);
    }

    // The order matters: the settings and the global header flag must be in place before
    // avcodec_open2, and the stream's parameters are copied after it, because opening fills in the
    // codec's header data.
    bool openTrack(Track& track, const AVCodec* codec, const std::function<void(AVCodecContext&)>& configure,
                   AVDictionary** options)
    {
        track.codec.reset(avcodec_alloc_context3(codec));
        if (!track.codec) return fail("no memory for an encoder");
        configure(*track.codec);
        if (format->oformat->flags & AVFMT_GLOBALHEADER) track.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (int e = avcodec_open2(track.codec.get(), codec, options); e < 0)
            return fail(std::string("the ") + codec->name + " encoder did not open", e);
        track.stream = avformat_new_stream(format.get(), nullptr);
        if (!track.stream) return fail("no stream");
        // Only a suggestion: avformat_write_header may pick another time base, which is why
        // encode() rescales.
        track.stream->time_base = track.codec->time_base;
        if (int e = avcodec_parameters_from_context(track.stream->codecpar, track.codec.get()); e < 0)
            return fail("stream parameters", e);
        return true;
    }

    bool openPicture()
    {
        const AVCodec* codec = pictureCodec();
        if (!codec) return fail("FFmpeg has no H.264 or MPEG-4 encoder");
        // A frame time of 1/30 gives 30. One above two seconds rounds to 0, which must not become
        // the time base's denominator.
        const int rate = std::max(1, static_cast<int>(std::lround(1 / settings.frameTime)));
        AVDictionary* options = nullptr;
        av_dict_set(&options, "preset", kPicturePreset, 0);
        av_dict_set(&options, "crf", kPictureQuality, 0);
        const bool ok = openTrack(picture, codec, [&](AVCodecContext& c) {
            c.thread_count = kPictureThreads;
            // YUV420P halves the colour planes in both directions, so sides are rounded down to
            // even numbers: 641 becomes 640, and addPicture() scales to that.
            c.width = settings.width & ~1;
            c.height = settings.height & ~1;
            c.time_base = {1, rate};
            c.framerate = {rate, 1};
            c.pix_fmt = AV_PIX_FMT_YUV420P;
            // Asks for a key picture at least every two seconds' worth of slots, 60 at a rate of
            // 30. In fragmented MP4 each one starts a new part, so a longer gap means more to lose
            // when a write fails.
            c.gop_size = rate * 2;
            if (codec->id == AV_CODEC_ID_MPEG4) c.bit_rate = 2'000'000;
        }, &options);
        // avcodec_open2 leaves options the encoder did not know in the dictionary, as happens to
        // these two with MPEG-4, so it is freed whether or not opening worked.
        av_dict_free(&options);
        if (!ok) return false;
        pictureFrame.reset(av_frame_alloc());
        if (!pictureFrame) return fail("no memory for a picture");
        pictureFrame->format = AV_PIX_FMT_YUV420P;
        pictureFrame->width = picture.codec->width;
        pictureFrame->height = picture.codec->height;
        if (int e = av_frame_get_buffer(pictureFrame.get(), 0); e < 0) return fail("picture buffer", e);
        return true;
    }

    bool openSound()
    {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!codec) return fail("FFmpeg has no AAC encoder");
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        if (!openTrack(sound, codec, [&](AVCodecContext& c) {
                c.sample_fmt = AV_SAMPLE_FMT_FLTP;
                c.sample_rate = settings.soundRate;
                c.bit_rate = kSoundBitRate;
                av_channel_layout_copy(&c.ch_layout, &stereo);
                c.time_base = {1, settings.soundRate};
            }, nullptr))
            return false;
        SwrContext* made = nullptr;
        // Rate and channels are the same on both sides; only the arrangement changes, from
        // interleaved floats to one plane for each channel, as the encoder was set up to take
        // them.
        if (swr_alloc_set_opts2(&made, &stereo, AV_SAMPLE_FMT_FLTP, settings.soundRate, &stereo, AV_SAMPLE_FMT_FLT,
                                settings.soundRate, 0, nullptr) < 0 ||
            swr_init(made) < 0) {
            swr_free(&made);
            return fail("no sound converter");
        }
        resampler.reset(made);
        // Sound arrives in pieces of any length while the encoder wants `frame_size` samples at a
        // time, a number known only once it is open. The fifo bridges the two and grows when a
        // write needs more room.
        fifo.reset(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, kSoundChannels, sound.codec->frame_size));
        soundFrame.reset(av_frame_alloc());
        if (!fifo || !soundFrame) return fail("no memory for sound");
        soundFrame->format = AV_SAMPLE_FMT_FLTP;
        soundFrame->sample_rate = settings.soundRate;
        soundFrame->nb_samples = sound.codec->frame_size;
        av_channel_layout_copy(&soundFrame->ch_layout, &stereo);
        if (int e = av_frame_get_buffer(soundFrame.get(), 0); e < 0) return fail("sound buffer", e);
        return true;
    }

    bool open()
    {
        // A side of 1 would be rounded down to 0 in openPicture().
        if (settings.width < 2 || settings.height < 2 || settings.width > kMaxSide || settings.height > kMaxSide)
            return fail("pictures of " + std::to_string(settings.width) + " x " + std::to_string(settings.height) +
                        " cannot be encoded");
        settings.frameTime = std::max(settings.frameTime, kMinFrameTime);
        av_log_set_level(AV_LOG_FATAL); // failures are reported as our own error lines
        const std::string name = file.string();
        AVFormatContext* made = nullptr;
        avformat_alloc_output_context2(&made, nullptr, container->muxer, name.c_str());
        if (!made) return fail("no container");
        format.reset(made);
        if (!openPicture()) return false;
        if (settings.soundRate > 0 && !openSound()) return false;
        // Opening empties a file that is already there, so it waits until both encoders have
        // opened.
        if (!(format->oformat->flags & AVFMT_NOFILE))
            if (int e = avio_open(&format->pb, name.c_str(), AVIO_FLAG_WRITE); e < 0) return fail("cannot be written", e);
        AVDictionary* options = nullptr;
        if (container->fragmented) av_dict_set(&options, "movflags", kFragmentedMp4, 0);
        const int e = avformat_write_header(format.get(), &options);
        av_dict_free(&options);
        if (e < 0) return fail("header", e);
        flushWhole();
        return true;
    }

    // Hands `frame` (null: the end) to the track's encoder and writes what comes out.
    bool encode(Track& track, AVFrame* frame)
    {
        if (int e = avcodec_send_frame(track.codec.get(), frame); e < 0) return fail("encoding", e);
        for (;;) {
            const int e = avcodec_receive_packet(track.codec.get(), packet.get());
            // The encoder either wants another frame or, after the null frame, has given its last
            // packet. Emptying it each time also leaves room for the next frame sent.
            if (e == AVERROR(EAGAIN) || e == AVERROR_EOF) return true;
            if (e < 0) return fail("encoding", e);
            // A picture lasts its slot: without it the file would end before the last one shows.
            if (&track == &picture && packet->duration == 0) packet->duration = 1;
            // From slots or samples to the stream's own units: if the muxer chose 1/15360, one
            // slot of 1/30 becomes 512.
            av_packet_rescale_ts(packet.get(), track.codec->time_base, track.stream->time_base);
            packet->stream_index = track.stream->index;
            // A key picture closes the part before it (a fragment, a cluster): onto the disk with it.
            const bool key = &track == &picture && (packet->flags & AV_PKT_FLAG_KEY);
            if (int w = av_interleaved_write_frame(format.get(), packet.get()); w < 0) return fail("writing", w);
            if (key) flushWhole();
        }
    }

    ~FfmpegEncoder() override { finish(); } // one that failed to open is cut back too

    long pictures() const override { return pictureCount; }

    void addPicture(const std::uint8_t* bgra, int width, int height, double seconds) override
    {
        // At 30 pictures a second, 0.100 s and 0.110 s both round to slot 3, so the second is
        // dropped below; 0.120 s goes to slot 4. Timestamps therefore strictly rise, as encoders
        // require, and times that round below slot 0 are dropped too.
        const std::int64_t slot = std::llround(seconds / settings.frameTime);
        if (failed || finished || slot <= lastSlot || width <= 0 || height <= 0) return;
        // sws_getCachedContext returns the old context or frees it itself, so ownership is given
        // up first; otherwise it could be freed twice.
        scaler.reset(sws_getCachedContext(scaler.release(), width, height, AV_PIX_FMT_BGRA, picture.codec->width,
                                          picture.codec->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr,
                                          nullptr));
        if (!scaler) return void(fail("no colour converter"));
        if (firstSlot < 0) firstSlot = slot;
        // The encoder may still hold the last picture's buffer. This gives the frame a buffer of
        // its own before it is painted over.
        if (int e = av_frame_make_writable(pictureFrame.get()); e < 0) return void(fail("picture buffer", e));
        const std::uint8_t* planes[] = {bgra};
        const int strides[] = {width * 4};
        sws_scale(scaler.get(), planes, strides, 0, height, pictureFrame->data, pictureFrame->linesize);
        // The video begins with its first picture, whenever that came: slots 10, 11 and 13 get pts
        // 0, 1 and 3.
        pictureFrame->pts = slot - firstSlot;
        lastSlot = slot;
        if (encode(picture, pictureFrame.get())) ++pictureCount;
    }

    // Sends whole frames from the fifo and, with `all`, the remainder as a short one. At a frame
    // size of 1024, 2500 samples make two frames and leave 452 waiting. Only the very last frame
    // may be short, so `all` belongs to finish() alone.
    bool drainSound(bool all)
    {
        while (av_audio_fifo_size(fifo.get()) >= (all ? 1 : sound.codec->frame_size)) {
            if (int e = av_frame_make_writable(soundFrame.get()); e < 0) return fail("sound buffer", e);
            const int n = av_audio_fifo_read(fifo.get(), reinterpret_cast<void**>(soundFrame->data), sound.codec->frame_size);
            soundFrame->nb_samples = n;
            soundFrame->pts = soundSamples;
            soundSamples += n;
            if (!encode(sound, soundFrame.get())) return false;
        }
        return true;
    }

    void addSound(std::span<const float> samples) override
    {
        if (failed || finished || !sound.codec || samples.empty()) return;
        // Counted per channel: 960 floats are 480 samples, and an odd float at the end is left
        // out.
        const int frames = static_cast<int>(samples.size() / kSoundChannels);
        std::vector<float> left(static_cast<std::size_t>(frames)), right(left.size());
        std::uint8_t* out[] = {reinterpret_cast<std::uint8_t*>(left.data()), reinterpret_cast<std::uint8_t*>(right.data())};
        const std::uint8_t* in[] = {reinterpret_cast<const std::uint8_t*>(samples.data())};
        const int made = swr_convert(resampler.get(), out, frames, in, frames);
        if (made < 0) return void(fail("sound conversion", made));
        if (av_audio_fifo_write(fifo.get(), reinterpret_cast<void**>(out), made) < made) return void(fail("no memory for sound"));
        drainSound(false);
    }

    // The work is done once; later calls, the destructor's among them, only repeat whether it
    // succeeded.
    bool finish() override
    {
        if (finished) return !failed;
        finished = true;
        // The file was never opened for writing, so whatever stood at that path is left alone.
        if (!format || !format->pb) return false;
        if (!failed) encode(picture, nullptr);
        // The rest of the fifo has to go in before the null frame, after which the encoder takes
        // no more.
        if (!failed && sound.codec && drainSound(true)) encode(sound, nullptr);
        if (!failed)
            if (int e = av_write_trailer(format.get()); e < 0) fail("end of file", e);
        if (!failed) avio_flush(format->pb);
        // Output is buffered, so a write can fail without the call that caused it saying so; the
        // context's error is asked before closing discards it.
        if (format->pb->error < 0) fail("writing", format->pb->error);
        if (!(format->oformat->flags & AVFMT_NOFILE))
            if (int e = avio_closep(&format->pb); e < 0) fail("closing", e);
        // Comes after closing, which still writes out buffered bytes and would lengthen a file cut
        // earlier.
        if (failed) cutBackToWhole();
        if (!failed) log("video: " + std::to_string(pictureCount) + " pictures into " + file.string());
        return !failed;
    }
};

} // namespace

std::unique_ptr<EncoderCore> openFfmpegEncoder(const std::filesystem::path& file, const Container& container,
                                               const Encoder::Settings& settings)
{
    auto encoder = std::make_unique<FfmpegEncoder>();
    encoder->file = file;
    encoder->container = &container;
    encoder->settings = settings;
    // Returning null destroys the encoder, and its destructor closes and cuts back a file that
    // open() had begun.
    if (!encoder->packet || !encoder->open()) return nullptr;
    return encoder;
}

// Tests the same picture encoder that openPicture() would choose. Sound must fit as well, even if
// a later video has none. avformat_query_codec answers with a negative number when it cannot tell,
// so only 1 counts as yes.
bool ffmpegWritesContainer(const Container& container)
{
    const AVOutputFormat* format = av_guess_format(container.muxer, nullptr, nullptr);
    const AVCodec* codec = pictureCodec();
    return format && codec && avformat_query_codec(format, codec->id, FF_COMPLIANCE_NORMAL) == 1 &&
           avformat_query_codec(format, AV_CODEC_ID_AAC, FF_COMPLIANCE_NORMAL) == 1;
}

} // namespace host::video
