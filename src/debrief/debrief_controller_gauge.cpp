/*
 * Turns the running score into medals and fluid height. countLine calls checkMedalsAndAdjustFluid
 * after each change of the score, and the isMedal flags keep a medal from being awarded twice. The
 * pointer test serves stirFigures.
 */
#include <algorithm>

#include "debrief/debrief_controller.hpp"
#include "debrief/medal.hpp"
#include "host/audio/mixer.hpp"
#include "host/audio/source.hpp"
#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/ui/events.hpp"
#include "host/ui/rect.hpp"
#include "ui/buzz.hpp"

namespace {

constexpr float SHINE_EVERY = 10;
constexpr int CELEBRATION_PARTICLES = 512;
constexpr double REWARD_DELAY = 1.5;
// The gauge's scale ends this far above the fullest it shows.
constexpr float GAUGE_HEADROOM = 20;

// Medal K's object among the authored medals.
constexpr std::size_t MEDAL_ENTRY[3] = {0, 2, 1};

} // namespace

void DebriefController::checkMedalsAndAdjustFluid()
{
    struct MedalGoal {
        int threshold;
        // A reference to the controller's own flag, so setting it outlasts this call.
        bool& earned;
        host::audio::Source* sound;
    };
    const MedalGoal medals[3] = {{scoreMedal1, isMedal1, audioMedal1}, {scoreMedal2, isMedal2, audioMedal2}, {scoreMedal3, isMedal3, audioMedal3}};
    for (int k = 0; k < 3; ++k) {
        const MedalGoal& m = medals[k];
        // One call can award several medals if the score jumps past several thresholds. An earned
        // medal stays earned if the score falls again.
        if (m.earned || scoreTotal < static_cast<float>(m.threshold)) continue;
        m.earned = true;
        if (m.sound) m.sound->play();
        buzz(Buzz::Medal);
        if (Medal* medal = medalsDebrief[MEDAL_ENTRY[k]]) medal->externSpin();
        if (k >= 1) nextShine = SHINE_EVERY;
        if (k == 2) {
            for (std::size_t i = 0; i < pss.size(); ++i) {
                pss[i]->play();
                mpss[i]->maxParticles = CELEBRATION_PARTICLES;
            }
            if (audioReward) audioReward->playScheduled(host::audio::Mixer::instance().clock() + REWARD_DELAY);
        }
    }
    // With a scale of 371, a score of 200 fills 200 / 371, about 54%; 500 is held at 351 / 371,
    // about 95%; a negative score shows as empty.
    temoin = scoreMaxFromLevel > 0 ? std::min(std::max(scoreTotalET1, 0.0f), scoreMaxFromLevel - GAUGE_HEADROOM) / scoreMaxFromLevel : 0;
    const float h = limitMinY + (limitMaxY - limitMinY) * temoin;
    // The fluid's edge and both surfaces take the same h, so they move together.
    rectFl->setOffsetMax({rectFl->offsetMax().x, h});
    for (host::GameObject* surface : {liquidTopFront, liquidTopBack}) {
        const host::Vec3 p = surface->transform().localPosition();
        surface->transform().setLocalPosition({p.x, h, p.z});
    }
}

bool DebriefController::isPointerOverUIObject() const
{
    if (!host::Input::pointerHeld()) return false;
    return !host::raycastAll(gameObject().world(), host::Input::pointerPosition()).empty();
}
