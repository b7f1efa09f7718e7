#pragma once
#include "host/core/sequence.hpp"
#include "host/video/player.hpp"

#include <memory>
#include <optional>
#include <string_view>

namespace host {
class Painter;
class Texture;
} // namespace host

namespace host::video {

// Full-screen video over the game: while a video plays, its picture covers the screen and a
// touch or the back key skips it; touches made while it plays reach nothing under it. Run
// as one of the frame's layers (host/ui/layers.hpp), which places it among the others.
class Screen {
public:
    // The one the game plays its videos on.
    static Screen& instance();

    // Starts the video resource `name` (a file name under the asset roots) at the screen's
    // size, replacing any video playing. One that cannot be played is logged and ends at once.
    void play(std::string_view name);
    bool playing() const { return player_ && !player_->finished(); }
    // Whether the last video was skipped by a touch or the back key rather than played out.
    bool cancelled() const { return cancelled_; }
    // For a timed sequence: `co_await screen.untilEnded();` resumes once the video is over.
    TimedWait untilEnded() const;

    // One frame of `seconds`, before the game sees the touches: the video's clock, and this
    // frame's touches.
    void update(double seconds);
    // After the cameras.
    void draw(Painter& painter);

private:
    void showFrame(const Frame& frame);
    // A video over lets go of its file, its decoder and its picture.
    void releaseIfOver();

    std::optional<Player> player_;
    bool cancelled_ = false;
    std::shared_ptr<Texture> picture_;
    int shownIndex_ = -1;
};

} // namespace host::video
