/*
 * Declares an image component whose onEnable() starts a private sequence; the public fields hold
 * its sprites, speed and running state between frames.
 */
#pragma once
#include <vector>

#include "common/keyed_curve.hpp"
#include "host/core/component.hpp"
#include "host/core/sequence.hpp"
#include "host/render/sprite.hpp"

namespace host {
class Image;
class RectTransform;
} // namespace host

// A flip-book image that bobs on its own curve.
class TallyFigure : public host::Component {
public:
    std::vector<host::Sprite> frameSprites;
    float speedSprites = 0;
    float percentSpr = 0;
    int idSpr = 0;
    int oldSpr = 0;
    host::Image* img = nullptr;
    host::RectTransform* rectT = nullptr;
    float percent = 0;
    common::KeyedCurve animBuoy;
    // The curve value already added to the pivot, so that bob() adds the difference.
    float oldEval = 0;

    void onEnable() override;

private:
    host::Sequence bob();
};
