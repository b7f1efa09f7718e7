#pragma once
#include <string>

#include "host/core/component.hpp"

namespace host {
class CanvasGroup;
class Text;
} // namespace host

// A line that shows each time it is given new words, stays long enough to be read and then
// fades out of the player's way. Runs on game time: a pause holds it where it is.
class CaptionTimer : public host::Component {
public:
    host::Text* caption = nullptr;
    host::CanvasGroup* group = nullptr; // what fades: the line and whatever stands with it
    float holdSeconds = 0, fadeSeconds = 0;

    void update() override;
    // Seconds since the words last changed.
    float age() const { return age_; }

private:
    std::string shown_;
    float age_ = 0;
};
