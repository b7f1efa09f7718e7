#include "debrief/medal.hpp"

#include <algorithm>

#include "common/required.hpp"
#include "debrief/debrief_controller.hpp"
#include "host/audio/source.hpp"
#include "host/core/object.hpp"
#include "host/core/time.hpp"
#include "host/render/material.hpp"
#include "host/ui/image.hpp"

namespace {

constexpr int SPIN_TURNS = 3;
constexpr float MAX_SPIN_TIME = 3;
constexpr float TOUCH_FRAMES_PER_SECOND = 16;

} // namespace

void Medal::start()
{
    img = gameObject().getComponent<host::Image>();
    if (!common::haveAll(*this, "medalDebrief",
                         {{"its image", img != nullptr},
                          {"sprIdle", !sprIdle.empty()},
                          {"sprShine", !sprShine.empty()},
                          {"sprTouched", !sprTouched.empty()}})) {
        setEnabled(false);
        return;
    }
    if (!img->material) img->material = std::make_shared<host::Material>();
    mat = img->material;
    _MyFloatIDScrollY = host::propertyId("_ScrollY");
    percentUVTarget = -1;
    mat->setFloat(_MyFloatIDScrollY, percentUVTarget);
    idSpr = 0;
    percent = 0;
    percentSpeed = 0;
    img->sprite = sprIdle[0];
    fsm = MedalState::WAIT_SPIN;
    nbSpin = SPIN_TURNS;
}

void Medal::show(const std::vector<host::Sprite>& frames) { img->sprite = frames[static_cast<std::size_t>(idSpr)]; }

void Medal::update()
{
    switch (fsm) {
    case MedalState::SPIN: spin(); return;
    case MedalState::SHINE: shine(); return;
    case MedalState::TOUCHED: touched(); return;
    case MedalState::WAIT_SPIN:
    case MedalState::IDLE: return;
    }
}

void Medal::spin()
{
    const float dt = host::Time::deltaTime();
    percentSpeed = std::min(percentSpeed + dt, MAX_SPIN_TIME);
    percent += animCSpeed.evaluate(percentSpeed) * dt;
    if (percent >= 1) {
        percent -= 1;
        if (++idSpr >= static_cast<int>(sprIdle.size())) {
            idSpr = 0;
            if (--nbSpin <= 0) {
                fsm = MedalState::IDLE;
                Shine();
                return;
            }
        }
        show(sprIdle);
    }
    if (percentUVTarget < 0) {
        percentUVTarget = std::min(percentUVTarget + dt, 0.0f);
        mat->setFloat(_MyFloatIDScrollY, percentUVTarget);
    }
}

void Medal::shine()
{
    const float dt = host::Time::deltaTime();
    if (waitB4Shine > 0) {
        waitB4Shine -= dt;
        if (waitB4Shine > 0) return;
        waitB4Shine = 0;
    }
    percent += animCSpeed.evaluate(percentSpeed) * dt;
    if (percent >= 1) {
        percent -= 1;
        if (++idSpr >= static_cast<int>(sprShine.size())) {
            idSpr = 0;
            fsm = MedalState::IDLE;
        }
        show(sprShine);
    }
}

void Medal::touched()
{
    percentTouched += TOUCH_FRAMES_PER_SECOND * host::Time::deltaTime();
    if (percentTouched < 1) return;
    percentTouched -= 1;
    if (++idSpr >= static_cast<int>(sprTouched.size())) {
        idSpr = 0;
        show(sprIdle);
        fsm = MedalState::IDLE;
        if (engdebrief) engdebrief->btMedalShine();
        return;
    }
    show(sprTouched);
}

void Medal::Shine()
{
    if (fsm != MedalState::IDLE) return;
    show(sprShine);
    fsm = MedalState::SHINE;
    waitB4Shine = waitB4ShineREF;
}

void Medal::Touched()
{
    if (fsm != MedalState::SHINE && fsm != MedalState::IDLE && fsm != MedalState::TOUCHED) return;
    if (audioMedal) audioMedal->play();
    idSpr = 0;
    show(sprTouched);
    fsm = MedalState::TOUCHED;
}
