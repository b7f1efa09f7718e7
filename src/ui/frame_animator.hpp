#pragma once
#include <vector>

#include "host/core/component.hpp"
#include "host/render/sprite.hpp"

namespace host {
class Image;
}

// Cycles an image through its frames every frame update, at no less than a tenth of a frame
// per second.
class FrameAnimator : public host::Component {
public:
    static constexpr float MIN_SPEED = 0.1f;

    host::Image* img = nullptr;
    int idSpr = 0;
    std::vector<host::Sprite> frameSprites;
    float speed = 1;   // frames per second
    float percent = 1; // time left on the current frame, in frames

    void start() override;
    void update() override;

private:
    void show();
};
