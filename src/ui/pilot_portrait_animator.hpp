#pragma once
#include <vector>

#include "host/core/component.hpp"
#include "host/core/sequence.hpp"
#include "host/render/sprite.hpp"

namespace host {
class Image;
}

// The current pilot's portrait, cycling its frames on real time (it moves while the game is
// paused). The pilot is read from the stored choice when it is enabled.
class PilotPortraitAnimator : public host::Component {
public:
    std::vector<host::Sprite> sprites1, sprites2, sprites3, sprites4, sprites5;
    float speedSprites = 1;
    float percentSpr = 0;
    int idSpr = 0;
    int oldSpr = -1;
    int idPilot = 0;

    void onEnable() override;

private:
    host::Sequence animate();
    // The frames of the pilot read at enable; none for a value without a list.
    const std::vector<host::Sprite>* frames() const;

    host::Image* img = nullptr;
};
