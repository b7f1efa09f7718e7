#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "host/render/texture.hpp"

namespace host {

// Writes PNG pictures on a thread of its own, so that the frames go on while one is
// compressed. At most `kWaiting` wait to be written; the one handing over more waits for them.
// Once one cannot be written (its line is logged) the rest are not tried. Where no thread can
// be started a picture is written as it is handed over.
class PictureWriter {
public:
    static constexpr int kWaiting = 2;

    PictureWriter();
    ~PictureWriter(); // writes what was handed over
    PictureWriter(const PictureWriter&) = delete;
    PictureWriter& operator=(const PictureWriter&) = delete;

    void write(Texture picture, std::filesystem::path file);
    // How the pictures handed over until `count` of them went, once they are written: the
    // files written, in order, and whether one failed.
    struct Written {
        std::vector<std::filesystem::path> files;
        bool failed = false;
    };
    Written written(std::size_t count);
    std::size_t handedOver() const { return handed_; }

private:
    struct Job {
        Texture picture;
        std::filesystem::path file;
    };
    void run();
    void save(Job& job);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::vector<std::filesystem::path> saved_;
    std::size_t handed_ = 0, done_ = 0;
    bool failed_ = false, stopping_ = false;
    std::thread thread_;
};

} // namespace host
