#pragma once
#include <string_view>

namespace host::ads {

// The full-screen card the local service shows as its advert: "Advertisement" and a countdown,
// then a close button. This is its state; the renderer draws it from what it reports.
class Card {
public:
    static constexpr std::string_view kTitle = "Advertisement";
    static constexpr double kCountdownSeconds = 5;

    void update(double seconds);
    // Whole seconds still to wait, as the countdown shows them (0 once it may close).
    int secondsLeft() const;
    bool closeEnabled() const { return state_ == State::Closable; }
    bool closed() const { return state_ == State::Closed; }
    // The close button was touched; true when that closed the card.
    bool pressClose();

private:
    enum class State { Countdown, Closable, Closed };
    State state_ = State::Countdown;
    double left_ = kCountdownSeconds;
};

} // namespace host::ads
