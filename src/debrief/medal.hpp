#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "common/keyed_curve.hpp"
#include "host/core/component.hpp"
#include "host/render/sprite.hpp"

namespace host {
class Image;
class Material;
namespace audio {
class Source;
}
} // namespace host

class DebriefController;

// One medal of the debrief: hidden until its threshold is reached, then it spins into view,
// shines now and then, and flinches when touched.
class Medal : public host::Component {
public:
    enum class MedalState : std::int32_t { WAIT_SPIN = 0, SPIN = 1, SHINE = 2, IDLE = 3, TOUCHED = 4 };

    DebriefController* engdebrief = nullptr;
    std::vector<host::Sprite> idleSprite, shineSprite, touchedSprite;
    host::Image* img = nullptr;
    int idSpr = 0;
    float percent = 0;
    common::KeyedCurve animCSpeed;
    float percentSpeed = 0;
    float percentTouched = 0;
    MedalState fsm = MedalState::WAIT_SPIN;
    int spinCount = 3;
    float waitBeforeShineReference = 0;
    float waitBeforeShine = 0;
    float percentUVTarget = -1;
    int scrollYProperty = 0;
    std::shared_ptr<host::Material> mat;
    host::audio::Source* audioMedal = nullptr;

    void start() override;
    void update() override;

    void externSpin() { fsm = MedalState::SPIN; }
    void startShine();
    void startTouch();

private:
    void spin();
    void shine();
    void touched();
    void show(const std::vector<host::Sprite>& frames);
};
