#pragma once
#include <vector>

#include "host/core/component.hpp"
#include "host/core/sequence.hpp"
#include "host/render/sprite.hpp"

namespace host {
class Image;
}

// Cycles its image through a list of frames on game time.
class FrameCycler : public host::Component {
public:
    std::vector<host::Sprite> frameSprites;
    float speedSprites = 1; // frames per second
    float percentSpr = 0;
    int idSpr = 0;
    int oldSpr = -1;

    void onEnable() override;

private:
    host::Sequence animate();

    host::Image* img = nullptr;
};
