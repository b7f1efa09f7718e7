#pragma once
#include "host/video/codecs.hpp"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace host::video {

// Feeds an encoder from a thread of its own, so that a frame's colour conversion and coding
// overlap the drawing of the next ones. The frame loop hands over a copy of each picture and
// goes on; once `kPicturesQueued` pictures wait, it waits too (a video never skips a frame,
// and a slow encoder holds that many pictures at most). Where no thread can be started the
// work is done as it is handed over.
class EncodingThread {
public:
    static constexpr int kPicturesQueued = 3;

    explicit EncodingThread(EncoderCore& core);
    ~EncodingThread(); // finishes what was handed over
    EncodingThread(const EncodingThread&) = delete;
    EncodingThread& operator=(const EncodingThread&) = delete;

    void addPicture(const std::uint8_t* bgra, int width, int height, double seconds);
    void addSound(std::span<const float> samples);
    // Once all handed over is encoded: the core's own answers.
    bool finish();
    long pictures();

private:
    struct Job {
        std::vector<std::uint8_t> bgra; // empty: sound
        int width = 0, height = 0;
        double seconds = 0;
        std::vector<float> sound;
    };
    void run();
    void hand(Job job);
    void waitUntilIdle();
    void work(const Job& job);

    EncoderCore& core_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::vector<std::vector<std::uint8_t>> spare_; // picture buffers for reuse
    int picturesOut_ = 0;                           // queued or being encoded
    bool busy_ = false, stopping_ = false;
    std::thread thread_;
};

} // namespace host::video
