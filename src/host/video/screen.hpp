#pragma once
#include "host/core/sequence.hpp"
#include "host/video/player.hpp"

#include <memory>
#include <optional>
#include <string_view>

namespace host {
class Display;
class Painter;
class Runtime;
class Texture;
} // namespace host

namespace host::video {

// Full-screen video over the whole game: while a video plays its picture is drawn last in
// every frame, and a touch or the back key skips it. Touches made while it plays reach
// nothing under it.
class Screen {
public:
    // The one the game plays its videos on.
    static Screen& instance();

    // Draws on `display` and advances with `runtime`'s frames from now on; both must not
    // outlive this screen while they run.
    void install(Display& display, Runtime& runtime);

    // Starts the video resource `name` (a file name under the asset roots) at the screen's
    // size, replacing any video playing. One that cannot be played is logged and ends at once.
    void play(std::string_view name);
    bool playing() const { return player_ && !player_->finished(); }
    // Whether the last video was skipped by a touch or the back key rather than played out.
    bool cancelled() const { return player_ && player_->cancelled(); }
    // For a timed sequence: `co_await screen.untilEnded();` resumes once the video is over.
    TimedWait untilEnded() const;

    // One frame of `seconds`: the video's clock, and this frame's touches.
    void update(double seconds);
    void draw(Painter& painter);

private:
    void showFrame(const Frame& frame);

    std::optional<Player> player_;
    std::shared_ptr<Texture> picture_;
    int shownIndex_ = -1;
};

} // namespace host::video
