#pragma once
#include "host/audio/feed.hpp"
#include "host/audio/source.hpp"
#include "host/video/decoder.hpp"

#include <filesystem>
#include <functional>
#include <memory>

namespace host::video {

// Full-screen playback of a video file: the picture due at the playback time, fitted to the
// screen on black, and the clip's sound through the mixer's music group. It ends when the clip
// ends or when a cancel is asked for; a file that cannot be played ends it at once (logged).
// Time comes only from update(), so a headless run decodes the same pictures at full speed.
class Player {
public:
    struct Options {
        int width = 0;
        int height = 0;
        // Polled every update: true when a touch or the back key asks to skip the video.
        std::function<bool()> cancelRequested;
        audio::Mixer* mixer = nullptr; // the process-wide one when not given
    };

    Player(const std::filesystem::path& file, Options options);

    void update(double seconds);
    bool finished() const { return finished_; }
    bool cancelled() const { return cancelled_; }
    // The picture to draw now; none when the file gave none (the screen stays black).
    const Frame* frame() const { return hasCurrent_ ? &current_ : nullptr; }
    double time() const { return time_; }

private:
    void finish();

    std::function<bool()> cancelRequested_;
    std::shared_ptr<audio::Feed> feed_;
    Decoder decoder_;
    audio::Source sound_;
    Frame current_;
    Frame upcoming_;
    bool hasCurrent_ = false;
    bool hasUpcoming_ = false;
    double time_ = 0;
    bool finished_ = false;
    bool cancelled_ = false;
};

} // namespace host::video
