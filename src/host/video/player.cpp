/*
 * Holds two decoded pictures, the one on screen and the next. The constructor decodes both and
 * plays the feed it shares with the decoder; update() then advances the clock and swaps pictures
 * as they come due. After finish(), update() does nothing.
 */
#include "host/video/player.hpp"

#include "host/core/log.hpp"

#include <algorithm>

namespace host::video {

namespace {
constexpr int kSoundChannels = 2;
}

Player::Player(const std::filesystem::path& file, Options options)
    : cancelRequested_(std::move(options.cancelRequested)),
      feed_(std::make_shared<audio::Feed>(kSoundChannels, audio::kOutputSampleRate)),
      decoder_(file, options.width, options.height, feed_),
      sound_(audio::Group::Music, options.mixer ? *options.mixer : audio::Mixer::instance())
{
    hasCurrent_ = decoder_.next(current_);
    hasUpcoming_ = hasCurrent_ && decoder_.next(upcoming_);
    if (!hasCurrent_) {
        if (decoder_.opened()) logError("Video " + file.string() + ": no pictures");
        finish();
        return;
    }
    if (decoder_.hasSound()) sound_.playStream(feed_);
}

void Player::update(double seconds)
{
    if (finished_) return;
    if (cancelRequested_ && cancelRequested_()) {
        cancelled_ = true;
        finish();
        return;
    }
    time_ += std::max(seconds, 0.0);
    // A long step passes over pictures: with pictures at 0.00, 0.04 and 0.08, a step to 0.09 swaps
    // twice and shows the last.
    while (hasUpcoming_ && upcoming_.time <= time_) {
        std::swap(current_, upcoming_);
        hasUpcoming_ = decoder_.next(upcoming_);
    }
    // The last picture stays for its full duration.
    if (!hasUpcoming_ && time_ >= current_.time + current_.duration) finish();
}

void Player::finish()
{
    finished_ = true;
    sound_.stop();
}

} // namespace host::video
