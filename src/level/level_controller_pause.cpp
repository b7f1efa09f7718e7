/*
 * Drives the pause overlay, the mixer levels and the fades that leave a level. pauseButton moves
 * Playing to Pause and Pausing to UnPause; stepPause and stepUnPause complete those moves once
 * isShown has changed, and stepPausing handles input in between. audioMixerVolume is the level
 * that mix and the leaving sequences move, and setMixer combines what it is given with the
 * ceilings of the sound and music switches. The confirmed buttons start sequences that end in
 * loadInGameScene, which avoidRepeat lets through once.
 */
#include "level/level_controller.hpp"

#include "common/scene_names.hpp"

#include <algorithm>

#include "common/volume.hpp"
#include "data/keys.hpp"
#include "host/audio/mixer.hpp"
#include "host/audio/source.hpp"
#include "host/core/log.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/store/preferences.hpp"
#include "host/ui/group.hpp"
#include "host/ui/image.hpp"
#include "level/level_fade.hpp"
#include "level/pause_overlay.hpp"
#include "level/level_controller_parts.hpp"
#include "ui/pixelation.hpp"

using namespace level;

namespace {

constexpr const char* musicParam = "volumeMusicParam";
constexpr const char* fxParam = "volumeFXParam";
constexpr const char* interfaceParam = "volumeUIParam";
constexpr float ENGINE_HUM_RATE = 10;
constexpr float ENGINE_HUM_FX_LEVEL = 4;
constexpr float PAUSED_MUSIC_DB = -20;
constexpr float REPLAY_WAIT_REAL_SECONDS = 2;
constexpr float MAIN_MENU_WAIT_SECONDS = 0.8f;
constexpr float RESET_BEST_SCORE = -10000000;
// The overlay's fade targets (whole overlay, quit background).
constexpr float OVERLAY_FULL = 1, OVERLAY_DIMMED = 0.7f;

void play(host::audio::Source* s)
{
    if (s) s->play();
}

// A switch that is off (0) comes on; on, or any stray value, goes off.
int toggled(int stored) { return stored == 0 ? 1 : 0; }

// Restarts the screen fader towards black (`pong` false) or out of it (true).
void restartFade(host::GameObject* GOFadeIn, bool pong)
{
    if (!GOFadeIn) return;
    // LevelFade hides this parent when a fade out of black has run, so it must be active again for
    // the next fade to show.
    setActive(GOFadeIn->parent(), true);
    if (auto* fade = GOFadeIn->getComponent<LevelFade>()) {
        fade->pong = pong;
        // A finished fade rests at 0 laps; refilling it to the full length starts the next one
        // from its beginning.
        fade->laps = fade->lapsRef;
    }
}

void setAlpha(host::CanvasGroup* g, float alpha)
{
    if (g) g->alpha = alpha;
}

} // namespace

// Sends both levels to the mixer, each combined with its own switch ceiling. audioMixerVolume is
// not touched, so a caller that means to keep the level sets that field itself.
void LevelController::setMixer(float musicLevel, float fxLevel)
{
    auto& mixer = host::audio::Mixer::instance();
    mixer.setFloat(musicParam, common::mixerLevel(audioMixerVolumeFromPauseMUSIC, musicLevel));
    mixer.setFloat(fxParam, common::mixerLevel(audioMixerVolumeFromPauseFX, fxLevel));
}

void LevelController::setMixerFromLevel() { setMixer(audioMixerVolume, audioMixerVolume); }

void LevelController::setSoundAndMusic()
{
    auto& prefs = host::prefs();
    for (std::string_view key : {data::keys::SF_SOUND, data::keys::SF_MUSIC})
        if (!prefs.hasKey(key)) prefs.setInt(key, 1);
    const bool soundOn = prefs.getInt(data::keys::SF_SOUND) == 1, musicOn = prefs.getInt(data::keys::SF_MUSIC) == 1;
    if (soundButtonImage) soundButtonImage->sprite = soundOn ? soundOnSprite : soundOffSprite;
    if (musicButtonImage) musicButtonImage->sprite = musicOn ? musicOnSprite : musicOffSprite;
    // setMixer picks these ceilings up at its next call; here just the interface level goes to the
    // mixer.
    audioMixerVolumeFromPauseFX = common::switchCeiling(prefs.getInt(data::keys::SF_SOUND));
    audioMixerVolumeFromPauseMUSIC = common::switchCeiling(prefs.getInt(data::keys::SF_MUSIC));
    // The overlay's clicks and voices: under the sound switch, never under the pause's silence.
    host::audio::Mixer::instance().setFloat(interfaceParam, common::mixerLevel(audioMixerVolumeFromPauseFX, common::VOLUME_FULL_DB));
}

void LevelController::toggleSwitch(std::string_view key)
{
    auto& prefs = host::prefs();
    if (!prefs.hasKey(key)) prefs.setInt(key, 1);
    prefs.setInt(key, toggled(prefs.getInt(key)));
    setSoundAndMusic();
}

void LevelController::sounClickedButton() { toggleSwitch(data::keys::SF_SOUND); }

void LevelController::musicClickedButton() { toggleSwitch(data::keys::SF_MUSIC); }

// Leaving the application pauses a running level. The state is checked here because pauseButton
// would resume a level that is already Pausing.
void LevelController::onApplicationPause(bool pauseStatus)
{
    if (pauseStatus && gameState == GameState::Playing) pauseButton();
}

// Covers a fraction of the remaining way per step, so it slows near the target: from 0 towards -20
// with t = 0.1 it goes to -2, then -3.8. The clamp keeps a long frame from overshooting.
void LevelController::mix()
{
    if (audioMixerVolumeTarget == audioMixerVolume) return;
    const float t = std::clamp(host::Time::deltaTime() * audioMixerVolumeTargetSpeed, 0.0f, 1.0f);
    audioMixerVolume += (audioMixerVolumeTarget - audioMixerVolume) * t;
    setMixerFromLevel();
}

void LevelController::stepPause()
{
    if (!hudPause || !hudPause->activeSelf() || !hud || !hud->enabled()) {
        host::Time::setTimeScale(0);
        setActive(hudPause, true);
        if (hud) {
            hud->show();
            hud->percentAlphaTargetAll = OVERLAY_FULL;
            hud->percentAlphaTargetBKGquit = OVERLAY_DIMMED;
        }
        setActive(pauseGroup, true);
        setActive(confirmReplayGroup, false);
        setActive(confirmMainMenuGroup, false);
        // Pilots count from 1, the voices from 0. A pilot value of 0 gives -1, which wraps to a
        // huge index and fails the size check, so no voice plays.
        const auto voice = static_cast<std::size_t>(static_cast<int>(currentPilot) - 1);
        if (voice < audioSelectPilot.size()) play(audioSelectPilot[voice]);
    }
    if (!isShown) return;
    auto& mixer = host::audio::Mixer::instance();
    // The levels are read before setMixer overwrites them, because stepUnPause needs them to bring
    // the sound back. A parameter the mixer has no value for counts as 0.
    oldVolumeMusic = mixer.getFloat(musicParam).value_or(0);
    oldVolumeFX = mixer.getFloat(fxParam).value_or(0);
    oldAudioMixerVolume = audioMixerVolume;
    audioMixerVolume = PAUSED_MUSIC_DB;
    setMixer(PAUSED_MUSIC_DB, common::VOLUME_SILENT_DB); // music ducked, effects silenced
    enterState(GameState::Pausing);
}

// A back release or the overlay's play flag acts on what is in front: an open confirmation is
// cancelled first, and without one the level resumes.
void LevelController::stepPausing()
{
    if (!host::Input::backReleased() && !(hud && hud->isPlay)) return;
    // The play flag stays set: a play press over a confirmation cancels it, then resumes.
    if (isActive(confirmReplayGroup)) replayCancelledButton();
    else if (isActive(confirmMainMenuGroup)) mainMenuCancelledButton();
    else pauseButton();
}

void LevelController::stepUnPause()
{
    if (isShown) return;
    applyAssist(); // the pause panel may have changed it
    setActive(hudPause, false);
    setMixer(oldVolumeMusic, oldVolumeFX);
    // The fade goes on from where the pause found it, not from the ducked level.
    audioMixerVolume = oldAudioMixerVolume;
    enterState(GameState::Playing);
}

// One button for both directions. In the passing states Pause and UnPause it does nothing, so a
// second press during a transition is ignored.
void LevelController::pauseButton()
{
    if (gameState == GameState::Playing) {
        enterState(GameState::Pause);
        play(selectButtonSound);
    } else if (gameState == GameState::Pausing) {
        if (hud) hud->hide();
        enterState(GameState::UnPause);
        play(cancelButtonSound);
    }
}

// Swaps the pause buttons for one of the two confirmations; comparing with `shown` turns the other
// one off in the same pass.
void LevelController::showConfirmation(host::CanvasGroup* shown)
{
    setActive(pauseGroup, false);
    setActive(confirmReplayGroup, shown == confirmReplayGroup);
    setActive(confirmMainMenuGroup, shown == confirmMainMenuGroup);
    if (hud) hud->percentAlphaTargetAll = hud->percentAlphaTargetBKGquit = OVERLAY_FULL;
    play(selectButtonSound);
}

// The overlay target is the one difference between the two cancels: 1 after the replay question,
// 0.7 after the main menu one.
void LevelController::cancelConfirmation(float overlayTarget)
{
    setActive(pauseGroup, true);
    setActive(confirmReplayGroup, false);
    setActive(confirmMainMenuGroup, false);
    if (hud) {
        hud->percentAlphaTargetAll = overlayTarget;
        hud->percentAlphaTargetBKGquit = OVERLAY_DIMMED;
    }
    play(cancelButtonSound);
}

void LevelController::replayButton() { showConfirmation(confirmReplayGroup); }

void LevelController::mainMenuButton() { showConfirmation(confirmMainMenuGroup); }

void LevelController::replayCancelledButton() { cancelConfirmation(OVERLAY_FULL); }

void LevelController::mainMenuCancelledButton() { cancelConfirmation(OVERLAY_DIMMED); }

void LevelController::replayConfirmedButton()
{
    play(selectButtonSound);
    startSequence(HUDRuzuHitToReplay());
}

void LevelController::mainMenuConfirmedButton()
{
    play(selectButtonSound);
    startSequence(HUDRuzuHitToMainMenu());
}

void LevelController::resetPressed()
{
    bestScoreCount = RESET_BEST_SCORE;
    host::prefs().setFloat(data::keys::BESTSCORE(currentLevel), bestScoreCount);
}

// Runs until it is stopped from outside, since the loop has no exit. The volume follows
// targetEngineCurve at a steady rate, and min and max stop it on the target: with a step of 0.2,
// 0.9 rising to 1 lands on 1, not 1.1.
host::Sequence LevelController::playEngineSound()
{
    host::audio::Mixer::instance().setFloat(fxParam, common::mixerLevel(audioMixerVolumeFromPauseFX, ENGINE_HUM_FX_LEVEL));
    float h = 0;
    for (;;) {
        const float step = ENGINE_HUM_RATE * host::Time::deltaTime();
        h = h < targetEngineCurve ? std::min(h + step, targetEngineCurve) : std::max(h - step, targetEngineCurve);
        if (audioEngine) audioEngine->setVolume(h);
        co_await host::nextFrame();
    }
}

host::Sequence LevelController::showCanvasGeneral()
{
    Pixelation::playIn();
    restartFade(GOFadeIn, true);
    percentCanvasGeneralAlpha = 0;
    while (percentCanvasGeneralAlpha < 1) {
        percentCanvasGeneralAlpha = std::min(percentCanvasGeneralAlpha + host::Time::deltaTime(), 1.0f);
        setAlpha(grCanvasGeneral, percentCanvasGeneralAlpha);
        co_await host::nextFrame();
    }
}

host::Sequence LevelController::hideCanvasGeneral()
{
    co_await host::seconds(2.5);
    Pixelation::playOut();
    co_await host::seconds(1.5);
    restartFade(GOFadeIn, false);
    percentCanvasGeneralAlpha = 1;
    while (percentCanvasGeneralAlpha != 0 && gameState != GameState::None) {
        percentCanvasGeneralAlpha = std::max(percentCanvasGeneralAlpha - host::Time::deltaTime(), 0.0f);
        setAlpha(grCanvasGeneral, percentCanvasGeneralAlpha);
        co_await host::nextFrame();
    }
    const float V = audioMixerVolume;
    // From here the field serves as a countdown for the sound, and the canvas alpha is no longer
    // set. With 0.25 left, the level is three quarters of the way from V to silence.
    percentCanvasGeneralAlpha = 1;
    audioMixerVolumeTarget = common::VOLUME_SILENT_DB;
    while (percentCanvasGeneralAlpha != 0) {
        percentCanvasGeneralAlpha = std::max(percentCanvasGeneralAlpha - host::Time::unscaledDeltaTime(), 0.0f);
        audioMixerVolume = V + (audioMixerVolumeTarget - V) * (1 - percentCanvasGeneralAlpha);
        setMixerFromLevel();
        co_await host::nextFrame();
    }
    // The debrief reads the tallies when it starts: they are stored first.
    auto talliesStored = [] { return gameState == GameState::None; };
    co_await host::until(talliesStored);
    auto op = host::scenes().loadAsync(common::DEBRIEF_SCENE);
    auto loaded = [op] { return op->isDone; };
    co_await host::until(loaded); // a failed load is logged; the level stays on its last picture
}

host::Sequence LevelController::HUDRuzuHitToReplay()
{
    if (hud) hud->ruzuHit();
    // Real seconds, because the pause has set the time scale to 0 and game time would not pass.
    co_await host::realSeconds(REPLAY_WAIT_REAL_SECONDS);
    co_await loadInGameScene(host::scenes().activeName());
}

host::Sequence LevelController::HUDRuzuHitToMainMenu()
{
    // The wait below runs on game time, which the pause has stopped; without this it would not
    // end.
    host::Time::setTimeScale(1);
    if (hud) hud->ruzuHit();
    co_await host::seconds(MAIN_MENU_WAIT_SECONDS);
    play(audioHit);
    co_await loadInGameScene(common::MENU_SCENE);
}

// The name is taken by value because the sequence still needs it many frames after the call.
// avoidRepeat is set on the first call and not cleared here, so a later call ends after one frame.
host::Sequence LevelController::loadInGameScene(std::string scene)
{
    if (avoidRepeat) {
        co_await host::nextFrame();
        co_return;
    }
    avoidRepeat = true;
    float p = 1;
    setAlpha(grPleaseWaitLoading, 0);
    while (p != 0) {
        p = std::max(p - host::Time::unscaledDeltaTime(), 0.0f);
        setAlpha(confirmReplayGroup, p);
        setAlpha(confirmMainMenuGroup, p);
        co_await host::nextFrame();
    }
    p = 1;
    setActive(grPleaseWaitLoading, true);
    setActive(confirmReplayGroup, false);
    setActive(confirmMainMenuGroup, false);
    audioMixerVolumeTarget = common::VOLUME_SILENT_DB;
    const float V = audioMixerVolume;
    while (p != 0) {
        p = std::max(p - host::Time::unscaledDeltaTime(), 0.0f);
        setAlpha(grPleaseWaitLoading, 1 - p);
        // The target passes through the music switch's ceiling first, then p takes the level there
        // in one real second.
        audioMixerVolume = V + (common::mixerLevel(audioMixerVolumeFromPauseMUSIC, audioMixerVolumeTarget) - V) * (1 - p);
        setMixerFromLevel();
        co_await host::nextFrame();
    }
    auto op = host::scenes().loadAsync(scene);
    auto loaded = [op] { return op->isDone; };
    co_await host::until(loaded);
    if (op->failed && gameState == GameState::Pausing) backToThePause();
}

// A scene that could not be loaded (logged) leaves the player where they were: paused, with
// the pause buttons. The level still leaves at most once: it plays on until its end.
void LevelController::backToThePause()
{
    setActive(grPleaseWaitLoading, false);
    // loadInGameScene faded both groups to 0; without this the next confirmation would open
    // invisible.
    setAlpha(confirmReplayGroup, 1);
    setAlpha(confirmMainMenuGroup, 1);
    cancelConfirmation(OVERLAY_FULL);
    // The main menu path set the time scale to 1, so time is stopped again.
    host::Time::setTimeScale(0);
    audioMixerVolume = PAUSED_MUSIC_DB;
    setMixer(PAUSED_MUSIC_DB, common::VOLUME_SILENT_DB);
}
