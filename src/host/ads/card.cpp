/*
 * Moves the card one way, from countdown to closable to closed, and lets a press succeed only
 * once.
 */
#include "host/ads/card.hpp"

#include <algorithm>
#include <cmath>

namespace host::ads {

void Card::update(double seconds)
{
    switch (state_) {
    case State::Countdown:
        left_ = std::max(0.0, left_ - std::max(seconds, 0.0));
        if (left_ == 0) state_ = State::Closable;
        break;
    case State::Closable:
    case State::Closed: break;
    }
}

// Rounded up: 4.2 seconds left shows 5.
int Card::secondsLeft() const { return static_cast<int>(std::ceil(left_)); }

bool Card::pressClose()
{
    if (state_ != State::Closable) return false;
    state_ = State::Closed;
    return true;
}

} // namespace host::ads
