/*
 * Plays one video at a time: play builds a player for the file, update gives it time, and draw
 * stretches its current frame over the screen from a single reused texture. Both play and update
 * end in releaseIfOver, so a player that has finished does not outlive the call.
 */
#include "host/video/screen.hpp"

#include "host/input/input.hpp"
#include "host/render/painter.hpp"
#include "host/store/resources.hpp"

#include <algorithm>

namespace host::video {

namespace {
constexpr Color kOpaque{1, 1, 1, 1};

bool skipAsked() { return Input::pointerDown() || Input::backReleased(); }
} // namespace

Screen& Screen::instance()
{
    static Screen screen;
    return screen;
}

void Screen::play(std::string_view name)
{
    // Dropped before the lookup, so a missing file leaves nothing playing.
    player_.reset();
    cancelled_ = false;
    // Frames count from 0, so -1 matches none and the first frame is copied.
    shownIndex_ = -1;
    const auto file = resources().resolve(name, ResourceKind::Video); // logged when missing
    if (!file) return;
    // The picture is drawn from one texture.
    player_.emplace(*file, Player::Options{.width = std::min(Input::screenWidth(), Texture::maxSize),
                                           .height = std::min(Input::screenHeight(), Texture::maxSize),
                                           .cancelRequested = skipAsked});
    releaseIfOver();
}

TimedWait Screen::untilEnded() const
{
    return until([this] { return !playing(); });
}

void Screen::update(double seconds)
{
    if (!playing()) return;
    player_->update(seconds);
    // The player polls for a skip inside its update; taking the touches earlier would hide that
    // touch from it.
    Input::state().takeNewTouches();
    releaseIfOver();
}

void Screen::releaseIfOver()
{
    if (!player_ || !player_->finished()) return;
    // Read before the reset, which destroys the player holding the flag.
    cancelled_ = player_->cancelled();
    player_.reset();
    picture_.reset();
}

void Screen::draw(Painter& painter)
{
    if (!playing() || !player_->frame()) return;
    const Frame& frame = *player_->frame();
    // A frame that stays up over several draws is copied once.
    if (frame.index != shownIndex_) showFrame(frame);
    const Vec2 size{static_cast<float>(frame.width), static_cast<float>(frame.height)};
    const Vec2 screen{static_cast<float>(painter.width()), static_cast<float>(painter.height())};
    painter.draw(picture_, {0, 0, size.x, size.y}, Quad{{0, 0}, screen, {0, 0}}, kOpaque);
}

void Screen::showFrame(const Frame& frame)
{
    if (!picture_ || picture_->width() != frame.width || picture_->height() != frame.height)
        picture_ = std::make_shared<Texture>(frame.width, frame.height);
    // Both hold rows from the top; only the order of the channels differs.
    Rgba8* out = picture_->data();
    const std::size_t pixels = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* in = &frame.rgba[i * 4];
        out[i] = Rgba8(in[0], in[1], in[2], in[3]);
    }
    picture_->apply();
    shownIndex_ = frame.index;
}

} // namespace host::video
