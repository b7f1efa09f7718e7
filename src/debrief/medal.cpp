/*
 * Runs a medal's sprite animation as a state machine, with update() calling the handler of the
 * current state. externSpin() begins the spin, spin() hands over to startShine(), and startTouch()
 * can break into a shine, an idle pause or an earlier touch. The handlers share idSpr as the index
 * into whichever sprite list is showing. start() has to run first, as it fills the image and
 * material they use and sets the state back to WAIT_SPIN.
 */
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
                          {"sprIdle", !idleSprite.empty()},
                          {"sprShine", !shineSprite.empty()},
                          {"sprTouched", !touchedSprite.empty()}})) {
        // Without the image or one of the lists the handlers would have nothing to index, so the
        // component turns itself off.
        setEnabled(false);
        return;
    }
    if (!img->material) img->material = std::make_shared<host::Material>();
    mat = img->material;
    scrollYProperty = host::propertyId("_ScrollY");
    percentUVTarget = -1;
    mat->setFloat(scrollYProperty, percentUVTarget);
    idSpr = 0;
    percent = 0;
    percentSpeed = 0;
    img->sprite = idleSprite[0];
    fsm = MedalState::WAIT_SPIN;
    spinCount = SPIN_TURNS;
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
    // Seconds spent spinning, capped at 3, are the input of the speed curve. shine() reads the
    // curve at the value reached here and doesn't advance it.
    percentSpeed = std::min(percentSpeed + dt, MAX_SPIN_TIME);
    percent += animCSpeed.evaluate(percentSpeed) * dt;
    if (percent >= 1) {
        percent -= 1;
        if (++idSpr >= static_cast<int>(idleSprite.size())) {
            idSpr = 0;
            if (--spinCount <= 0) {
                // IDLE has to be set before the call, because startShine() returns at once in any
                // other state.
                fsm = MedalState::IDLE;
                startShine();
                return;
            }
        }
        show(idleSprite);
    }
    if (percentUVTarget < 0) {
        // Climbs from -1 to 0 in one second of spinning, and the min stops it exactly at 0.
        percentUVTarget = std::min(percentUVTarget + dt, 0.0f);
        mat->setFloat(scrollYProperty, percentUVTarget);
    }
}

void Medal::shine()
{
    const float dt = host::Time::deltaTime();
    if (waitBeforeShine > 0) {
        waitBeforeShine -= dt;
        // The frame that ends the wait goes on to advance the animation.
        if (waitBeforeShine > 0) return;
        waitBeforeShine = 0;
    }
    percent += animCSpeed.evaluate(percentSpeed) * dt;
    if (percent >= 1) {
        percent -= 1;
        if (++idSpr >= static_cast<int>(shineSprite.size())) {
            idSpr = 0;
            fsm = MedalState::IDLE;
        }
        show(shineSprite);
    }
}

void Medal::touched()
{
    // At 0.05 s a frame this adds 0.8: the second update reaches 1.6, steps one sprite and keeps
    // 0.6 for the next.
    percentTouched += TOUCH_FRAMES_PER_SECOND * host::Time::deltaTime();
    if (percentTouched < 1) return;
    percentTouched -= 1;
    if (++idSpr >= static_cast<int>(touchedSprite.size())) {
        idSpr = 0;
        show(idleSprite);
        // Back to IDLE before the controller is told, so that a startShine() made during that call
        // is accepted.
        fsm = MedalState::IDLE;
        if (engdebrief) engdebrief->medalShineButton();
        return;
    }
    show(touchedSprite);
}

void Medal::startShine()
{
    if (fsm != MedalState::IDLE) return;
    show(shineSprite);
    fsm = MedalState::SHINE;
    waitBeforeShine = waitBeforeShineReference;
}

void Medal::startTouch()
{
    if (fsm != MedalState::SHINE && fsm != MedalState::IDLE && fsm != MedalState::TOUCHED) return;
    if (audioMedal) audioMedal->play();
    // The lists can differ in length, so an index from the shine could lie beyond the touched
    // list. A touch during a touch also restarts from the first sprite.
    idSpr = 0;
    show(touchedSprite);
    fsm = MedalState::TOUCHED;
}
