/*
 * Runs an encoder core's picture and sound calls on one worker thread, in the order they were
 * handed over. Callers queue jobs under `mutex_`; run() takes them out one by one and unlocks
 * while the core works. One condition variable serves every wait, so each change wakes all waiters
 * and each checks its own condition. finish() and pictures() wait for an idle worker before they
 * touch the core, so a single calling thread never meets the worker inside it.
 */
#include "host/video/encoding_thread.hpp"

#include "host/core/log.hpp"

#include <string>
#include <system_error>

namespace host::video {

EncodingThread::EncodingThread(EncoderCore& core) : core_(core)
{
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error& e) {
        logWarning(std::string("Video: no thread to encode on (") + e.what() + "), the frames wait for it");
    }
}

EncodingThread::~EncodingThread()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void EncodingThread::addPicture(const std::uint8_t* bgra, int width, int height, double seconds)
{
    if (!thread_.joinable()) return core_.addPicture(bgra, width, height, seconds);
    if (width <= 0 || height <= 0) return; // the core takes none either
    Job job;
    job.width = width;
    job.height = height;
    job.seconds = seconds;
    {
        std::unique_lock lock(mutex_);
        // The place is taken before the copy is made. With three pictures out, a fourth call waits
        // until run() gives one back.
        changed_.wait(lock, [this] { return picturesOut_ < kPicturesQueued; });
        ++picturesOut_;
        if (!spare_.empty()) {
            job.bgra = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    // Copied outside the lock, so the worker can go on meanwhile; a spare buffer that is large
    // enough needs no new memory.
    job.bgra.assign(bgra, bgra + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    hand(std::move(job));
}

void EncodingThread::addSound(std::span<const float> samples)
{
    if (!thread_.joinable()) return core_.addSound(samples);
    Job job;
    job.sound.assign(samples.begin(), samples.end());
    hand(std::move(job));
}

bool EncodingThread::finish()
{
    waitUntilIdle();
    return core_.finish();
}

long EncodingThread::pictures()
{
    waitUntilIdle();
    return core_.pictures();
}

void EncodingThread::hand(Job job)
{
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    changed_.notify_all();
}

void EncodingThread::waitUntilIdle()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void EncodingThread::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping counts only once the queue is empty, so jobs handed over before the destructor
        // ran are still encoded.
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        work(job);
        lock.lock();
        busy_ = false;
        // Sound jobs took no place in addPicture(), so only pictures give one back.
        if (!job.bgra.empty()) {
            --picturesOut_;
            spare_.push_back(std::move(job.bgra));
        }
        changed_.notify_all();
    }
}

void EncodingThread::work(const Job& job)
{
    if (job.bgra.empty()) core_.addSound(job.sound);
    else core_.addPicture(job.bgra.data(), job.width, job.height, job.seconds);
}

} // namespace host::video
