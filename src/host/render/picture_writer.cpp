/*
 * Passes pictures from the calling thread to one worker through a short queue. One mutex guards
 * the queue, the counts and the results, and one condition variable signals every change: room in
 * the queue, a new job, a job done, stopping. Each waiter therefore tests its own condition again
 * on waking.
 */
#include "host/render/picture_writer.hpp"

#include "host/core/log.hpp"

#include <string>
#include <system_error>

namespace host {

PictureWriter::PictureWriter()
{
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error& e) {
        logWarning(std::string("Screenshots: no thread to write them on (") + e.what() + "), the frames wait for them");
    }
}

PictureWriter::~PictureWriter()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void PictureWriter::write(Texture picture, std::filesystem::path file)
{
    Job job{std::move(picture), std::move(file)};
    std::unique_lock lock(mutex_);
    ++handed_;
    if (!thread_.joinable()) {
        // save() locks the same mutex, which is not recursive, so keeping it here would deadlock.
        lock.unlock();
        save(job);
        return;
    }
    // The job being saved has already left the queue: with one in hand and two waiting, a fourth
    // picture blocks here.
    changed_.wait(lock, [this] { return jobs_.size() < kWaiting; });
    jobs_.push_back(std::move(job));
    changed_.notify_all();
}

PictureWriter::Written PictureWriter::written(std::size_t count)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return done_ >= std::min(count, handed_); });
    return {saved_, failed_};
}

void PictureWriter::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // An empty queue here means stopping_ is set; jobs still queued are saved first.
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        changed_.notify_all();
        lock.unlock();
        save(job);
        lock.lock();
    }
}

// Called without the lock held; takes it to tell.
void PictureWriter::save(Job& job)
{
    bool skip;
    {
        const std::lock_guard lock(mutex_);
        skip = failed_;
    }
    const bool ok = !skip && savePng(job.picture, job.file);
    const std::lock_guard lock(mutex_);
    if (ok) saved_.push_back(std::move(job.file));
    else failed_ = true;
    // Failed and skipped jobs count too, or written() would wait for ever.
    ++done_;
    changed_.notify_all();
}

} // namespace host
