/*
 * Sets up the debrief of a finished level and handles the ways out of it. onEnable checks the
 * scene references, then startUp reads the stored level, its thresholds and tallies, lays out the
 * gauge and starts the debrief sequence that does the counting. Meanwhile update eases the mixer
 * level and times the medals' shine. The buttons steer through the static `state`, which the
 * running sequence watches, or load a scene themselves. The preferences carry the level number in
 * and out, so it is written back before a level scene loads.
 */
#include "debrief/debrief_controller.hpp"

#include <algorithm>
#include <string>

#include "common/language.hpp"
#include "common/required.hpp"
#include "common/scene_names.hpp"
#include "common/volume.hpp"
#include "data/catalogue_names.hpp"
#include "data/keys.hpp"
#include "debrief/medal.hpp"
#include "debrief/tally_texts.hpp"
#include "host/audio/mixer.hpp"
#include "host/audio/sound_source.hpp"
#include "host/audio/source.hpp"
#include "host/core/log.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/input/input.hpp"
#include "host/store/preferences.hpp"
#include "host/ui/button.hpp"
#include "host/ui/events.hpp"
#include "host/ui/group.hpp"
#include "host/ui/image.hpp"
#include "host/ui/rect.hpp"
#include "host/ui/text.hpp"
#include "ui/panel_handover.hpp"

namespace {

constexpr const char* musicParam = "volumeMusicParam";
constexpr const char* fxParam = "volumeFXParam";
constexpr int LAST_LEVEL = 29;
constexpr int LAST_BUTTON = 30;
// Must differ from MUSIC_VOLUME (5): update writes the mixer only while level and target differ,
// so an equal start would leave the mixer as the scene before left it.
constexpr float START_VOLUME = 4.99f;
constexpr float SHINE_EVERY = 10;
constexpr float GAUGE_START_FILL = 0.05f;
// With a third threshold of 301 the scale is 371, which puts the third mark at 301 / 371, about
// 81% of the gauge.
constexpr float GAUGE_SCALE_ABOVE_MEDAL3 = 70;
// No level holds this many of anything, nor lasts this many seconds: a stored tally beyond it
// is damage, and keeping to it keeps the score and the best score far from overflowing.
constexpr int TALLY_LIMIT = 10000;

void setActive(host::GameObject* o, bool on)
{
    if (o) o->setActive(on);
}

// Serves components; for a plain GameObject pointer the non-template overload above is chosen.
// Both skip null, so optional scene references can be passed unchecked.
template <class C>
void setActive(C* c, bool on)
{
    if (c) c->gameObject().setActive(on);
}

void play(host::audio::Source* s)
{
    if (s) s->play();
}

void setAlpha(host::CanvasGroup* g, float alpha)
{
    if (g) g->alpha = alpha;
}

// Keeps x and replaces y and z. Unlike the helpers above it needs a non-null object.
void setLocalHeight(host::GameObject* o, float y, float z)
{
    const host::Vec3 p = o->transform().localPosition();
    o->transform().setLocalPosition({p.x, y, z});
}

float localHeight(const host::GameObject* o) { return o->transform().localPosition().y; }

common::Language deviceLanguage() { return common::chooseLanguage(host::Input::deviceLanguage()); }

} // namespace

// Level 0 gives button 2 and level 28 gives 30; level 29 would give 31 and is held at 30.
int DebriefController::unlockedButtonAfter(int level) { return std::min(level + 2, LAST_BUTTON); }

// What is listed here is dereferenced later without a null check, so a new unchecked use needs its
// entry too. tObjectFloating must have a grandparent because makeFigure and makeAnimal hang
// figures there.
bool DebriefController::referencesPresent() const
{
    const auto allSet = [](const auto& list) { return std::all_of(list.begin(), list.end(), [](auto* p) { return p != nullptr; }); };
    return common::haveAll(*this, "engineDebrief",
                           {{"grDebrief", grDebrief != nullptr},
                            {"grSelectShip", grSelectShip != nullptr},
                            {"txtLeft", allSet(leftLineTexts)},
                            {"txtRight", allSet(rightLineTexts)},
                            {"txtScoreTotal", scoreTotalText != nullptr},
                            {"tMedals", allSet(tMedals)},
                            {"imgFluidBKG", fluidBackgroundImage != nullptr},
                            {"tLimit1", tLimit1 != nullptr},
                            {"tLimit2", tLimit2 != nullptr},
                            {"tLimit3", tLimit3 != nullptr},
                            {"liquidTopFront", liquidTopFront != nullptr},
                            {"liquidTopBack", liquidTopBack != nullptr},
                            {"tObjectFloating (under the gauge's surface)",
                             tObjectFloating && tObjectFloating->parent() && tObjectFloating->parent()->parent()},
                            {"tPreviousBuoy", tPreviousBuoy != nullptr},
                            {"the figure templates", humanSwimTemplate && humanHelpTemplate && zombieSwimTemplate && screwSwimTemplate &&
                                                         allSet(animalsSwimTemplate)}});
}

void DebriefController::onEnable()
{
    // With a reference lacking, the component switches itself off before startUp can touch it; no
    // advert is created and no sequence starts.
    if (!referencesPresent()) {
        setEnabled(false);
        return;
    }
    startUp();
}

// The order matters: the level number is settled before its record and tallies are read, the
// thresholds before the gauge is laid out, and all of it before the sequence starts counting.
void DebriefController::startUp()
{
    setUpAdverts();
    dontRepeatNext = false;
    setSoundAndMusic();
    audioMixerVolume = START_VOLUME;
    audioMixerVolumeTarget = MUSIC_VOLUME;
    if (tSave) tSave->text = std::string(debrief::savedWord(deviceLanguage()));
    if (tAssisted) tAssisted->text = std::string(debrief::assistedWord(deviceLanguage()));
    if (tNewRecord) tNewRecord->text = std::string(debrief::newRecordWord(deviceLanguage()));

    // Emptied first, or a second enable would list the same particle systems twice. The two
    // vectors are filled in pairs, and the medal code relies on equal indices.
    pss.clear();
    mpss.clear();
    if (ps) {
        for (host::Transform* child : ps->transform().children()) {
            if (auto* system = child->gameObject().getComponent<host::ParticleSystem>()) {
                pss.push_back(system);
                mpss.push_back(&system->main);
            }
        }
    }
    setActive(grPleaseWaitLoading, false);

    // The number indexes the catalogue and forms the preference keys, so it is brought into 0..29
    // first: a stored 42 debriefs level 29, a stored -3 level 0.
    currentLevel = host::prefs().getInt(data::keys::currentLevel);
    if (currentLevel < 0 || currentLevel > LAST_LEVEL) {
        host::logError("Debrief: stored currentLevel " + std::to_string(currentLevel) + " is not a level; level " +
                       std::to_string(std::clamp(currentLevel, 0, LAST_LEVEL)) + " is debriefed");
        currentLevel = std::clamp(currentLevel, 0, LAST_LEVEL);
    }
    setActive(nextButton, false);
    setActive(mainMenuFromVantorButton, false);
    setActive(replayFromVantorButton, false);
    // `state` is static and outlives the controller, so a GOTOPLAY left by the debrief before has
    // to be cleared here; it would make proceedToNextAfterVideo return at once.
    state = DebriefState::INIT;
    grSelectShip->alpha = 0;
    grSelectShip->gameObject().setActive(false);
    grDebrief->alpha = 0;
    grDebrief->gameObject().setActive(true);

    readLevelRecord();
    // A medal object without a Medal component leaves null here, which the users of medalsDebrief
    // check for.
    for (std::size_t i = 0; i < tMedals.size(); ++i) medalsDebrief[i] = tMedals[i]->getComponent<Medal>();
    nextShine = SHINE_EVERY;

    rectFl = &host::rectOf(fluidBackgroundImage->gameObject());
    topToMax = rectFl->offsetMax().y;
    topFromMin = rectFl->offsetMin().y;
    // Only the top edge moves: with a bottom offset of 0 and a top offset of 200 the fluid starts
    // at 10. checkMedalsAndAdjustFluid later moves this same edge through rectFl.
    rectFl->setOffsetMax({rectFl->offsetMax().x, topFromMin + (topToMax - topFromMin) * GAUGE_START_FILL});

    using data::keys::Tally;
    auto& prefs = host::prefs();
    // Pointers to members let one loop read, clamp and report the tallies; a new tally needs a row
    // here besides its field.
    const std::pair<int DebriefController::*, Tally> tallies[] = {
        {&DebriefController::TOTAL_HUMAN, Tally::Human},         {&DebriefController::TOTAL_ANIMAL, Tally::Animal},
        {&DebriefController::TOTAL_ZSPROTCH, Tally::ZSprotch},   {&DebriefController::TOTAL_ZCATCH, Tally::ZCatch},
        {&DebriefController::TOTAL_GOLDCOIN, Tally::GoldCoin},   {&DebriefController::TOTAL_EXTRATIME, Tally::ExtraTime},
        {&DebriefController::TOTAL_NO_DAMAGE, Tally::NoDamage},  {&DebriefController::TOTAL_NO_LANDING, Tally::NoLanding},
    };
    std::string clamped;
    for (const auto& [field, tally] : tallies) {
        const std::string key = data::keys::tally(tally, currentLevel);
        const int stored = prefs.getInt(key);
        // A stored -5 counts as 0 and 25000 as 10000. The altered ones are gathered and logged
        // together after the loop.
        this->*field = std::clamp(stored, 0, TALLY_LIMIT);
        if (this->*field != stored) clamped += " " + key + "=" + std::to_string(stored);
    }
    if (!clamped.empty())
        host::logError("Stored tallies beyond 0.." + std::to_string(TALLY_LIMIT) + " are counted as that:" + clamped);
    assistedRun = prefs.getInt(data::keys::assistedRun(currentLevel)) == 1;
    setActive(tAssisted, assistedRun);
    setActive(tNewRecord, false);
    // No key: a debrief reached without a level's end, counted as the cleared stage it used to be.
    const std::string clear = data::keys::STAGE_CLEAR(currentLevel);
    // Only a key that holds 0 means the stage was not cleared. That shows the time-up headline and
    // keeps the two bonus lines out of the count.
    stageCleared = !prefs.hasKey(clear) || prefs.getInt(clear) != 0;
    if (timeUpText) {
        timeUpText->text = std::string(debrief::timeUpHeadline(deviceLanguage()));
        setActive(timeUpText, !stageCleared);
    }

    isMedal1 = isMedal2 = isMedal3 = false;
    scoreMaxFromLevel = static_cast<float>(scoreMedal3) + GAUGE_SCALE_ABOVE_MEDAL3;
    layOutGauge();

    scoreTotal = scoreTotalET1 = 0;
    // Read on the first enable only, because countLine moves the texts; reading again would take
    // moved positions for the authored rows.
    if (rowHeights.empty())
        for (host::Text* t : leftLineTexts) rowHeights.push_back(host::rectOf(t->gameObject()).anchoredPosition().y);
    nextRow = 0;
    for (std::size_t i = 0; i < leftLineTexts.size(); ++i) {
        setActive(leftLineTexts[i], false);
        setActive(rightLineTexts[i], false);
    }
    setActive(scoreTotalText, true);
    scoreTotalText->text = debrief::totalText(scoreTotal, deviceLanguage());

    firstAnimalDone = false;
    // A sequence left from an earlier enable is stopped first, since two of them would write the
    // same score, texts and gauge.
    stopAllSequences();
    startSequence(debrief());
}

// Fills the mission text and the three thresholds from the catalogue in the device's language. If
// loading fails, pc keeps what it held; if the level has no record, thresholds and mission text
// stay untouched.
void DebriefController::readLevelRecord()
{
    if (auto levels = data::LevelCatalogue::load(data::levelCatalogueName(deviceLanguage()))) pc = std::move(*levels);
    const bool known = pc.Profils && static_cast<std::size_t>(currentLevel) < pc.Profils->size();
    if (!known) {
        host::logError("Debrief: the level catalogue has no record for level " + std::to_string(currentLevel) +
                       "; the default medal thresholds apply");
        return;
    }
    const data::LevelRecord& R = (*pc.Profils)[static_cast<std::size_t>(currentLevel)];
    if (missionText) missionText->text = R.name.value_or("");
    scoreMedal1 = R.objective1Value;
    scoreMedal2 = R.objective2Value;
    scoreMedal3 = R.objective3Value;
    const std::pair<host::Text*, int> shown[] = {{txtdebug1, scoreMedal1}, {txtdebug2, scoreMedal2}, {txtdebug3, scoreMedal3}};
    for (const auto& [t, v] : shown)
        if (t) t->text = std::to_string(v);
}

// Spreads the marks by threshold between the authored heights of tLimit1 and tLimit3. With those
// at -100 and 100, thresholds 25, 151 and 301 and a scale of 371, the marks land at about -86.5,
// -18.6 and 62.3.
void DebriefController::layOutGauge()
{
    tPreviousBuoy->transform().setPosition({0, tLimit1->transform().position().y, 0});
    // Both ends are read before the loop moves the marks they come from.
    limitMinY = localHeight(tLimit1);
    limitMaxY = localHeight(tLimit3);
    if (scoreMaxFromLevel <= 0)
        host::logError("Debrief: level " + std::to_string(currentLevel) + "'s third medal threshold " +
                       std::to_string(scoreMedal3) + " leaves the gauge no scale; it stays empty");
    const float z = tLimit1->transform().localPosition().z;
    const std::pair<host::GameObject*, int> marks[] = {{tLimit1, scoreMedal1}, {tLimit2, scoreMedal2}, {tLimit3, scoreMedal3}};
    for (const auto& [mark, threshold] : marks) {
        // A scale of 0 or less puts the marks at the bottom and avoids the division.
        const float fraction = scoreMaxFromLevel > 0 ? static_cast<float>(threshold) / scoreMaxFromLevel : 0;
        setLocalHeight(mark, limitMinY + (limitMaxY - limitMinY) * fraction, z);
    }
    // From here limitMaxY is the top of the fluid's travel, no longer the third mark's height. It
    // has to be read before the loop below lowers liquidTopFront to the bottom.
    limitMaxY = localHeight(liquidTopFront);
    for (host::GameObject* surface : {liquidTopFront, liquidTopBack})
        setLocalHeight(surface, limitMinY, surface->transform().localPosition().z);
}

// A switch not stored yet is stored as on (1). The ceilings taken from the switches then cap what
// setMusicParam and setMixer send to the mixer.
void DebriefController::setSoundAndMusic()
{
    auto& prefs = host::prefs();
    for (std::string_view key : {data::keys::SF_SOUND, data::keys::SF_MUSIC})
        if (!prefs.hasKey(key)) prefs.setInt(key, 1);
    audioMixerVolumeFromPauseFX = common::switchCeiling(prefs.getInt(data::keys::SF_SOUND));
    audioMixerVolumeFromPauseMUSIC = common::switchCeiling(prefs.getInt(data::keys::SF_MUSIC));
}

void DebriefController::setMusicParam(float level) const
{
    host::audio::Mixer::instance().setFloat(musicParam, common::mixerLevel(audioMixerVolumeFromPauseMUSIC, level));
}

void DebriefController::setMixer() const
{
    setMusicParam(audioMixerVolume);
    host::audio::Mixer::instance().setFloat(fxParam, common::mixerLevel(audioMixerVolumeFromPauseFX, audioMixerVolume));
}

void DebriefController::update()
{
    if (audioMixerVolumeTarget != audioMixerVolume) {
        // Closes a share of the remaining gap equal to the frame's seconds: 0.1 s closes a tenth
        // of it. The clamp keeps a frame longer than one second from overshooting the target.
        audioMixerVolume += (audioMixerVolumeTarget - audioMixerVolume) * std::clamp(host::Time::deltaTime(), 0.0f, 1.0f);
        if (audioLevelMusic) setMixer();
    }
    if (state == DebriefState::PLAYING) {
        // The countdown runs only while PLAYING. A forced shine restarts it, so the next timed one
        // comes a full ten seconds later.
        nextShine -= host::Time::deltaTime();
        if (nextShine <= 0 || forceShine) {
            forceShine = false;
            nextShine = SHINE_EVERY;
            for (Medal* m : medalsDebrief)
                if (m) m->startShine();
        }
    } else if (state == DebriefState::INIT) {
        // A shine asked for before the count begins is dropped, not kept for later.
        forceShine = false;
    }
}

void DebriefController::goToMainMenu()
{
    state = DebriefState::GOTOMAINMENU;
    host::scenes().load(common::MENU_SCENE);
}

void DebriefController::mainMenuButton() { goToMainMenu(); }

void DebriefController::gotoMainMenuFromInGame() { goToMainMenu(); }

void DebriefController::gotoMainMenuFromDebrief()
{
    state = DebriefState::GOTOMAINMENU;
    host::scenes().load(common::MENU_SCENE);
}

void DebriefController::gotoRePlayFromDebrief()
{
    if (avoidRepeat) return;
    // selectShipButton may have stored the following level, so the debriefed one is written back
    // before the scene loads.
    host::prefs().setInt(data::keys::currentLevel, currentLevel);
    state = DebriefState::GOTOPLAY;
    stopAllSequences();
    startSequence(loadInGameScene(common::LEVEL_SCENE));
}

void DebriefController::selectShipButton()
{
    play(selectButtonSound);
    // The next level is stored for the scene to come, capped at the last: 28 stores 29, and 29
    // stays 29. The member currentLevel keeps the debriefed level.
    host::prefs().setInt(data::keys::currentLevel, std::min(currentLevel + 1, LAST_LEVEL));
    // debrief() waits for this state after its count and then swaps the panels.
    state = DebriefState::SELECT_SHIP;
}

void DebriefController::nextLevelButton()
{
    // dontRepeatNext stops a second advert request until startUp clears it; avoidRepeat stops one
    // while a level is already loading.
    if (dontRepeatNext || avoidRepeat) return;
    dontRepeatNext = true;
    requestInterstitial();
}

// Fades both panels out and the please-wait panel in over one second, then loads the scene. The
// name is taken by value because the coroutine still needs it after its suspensions, when a
// caller's temporary is gone.
host::Sequence DebriefController::loadInGameScene(std::string scene)
{
    if (avoidRepeat) {
        co_await host::nextFrame();
        co_return;
    }
    avoidRepeat = true;
    play(selectButtonSound);
    float p = 1;
    setAlpha(grSelectShip, 1);
    setAlpha(grDebrief, 1);
    // Made transparent before it is activated below, so the panel doesn't flash up at full
    // strength.
    setAlpha(grPleaseWaitLoading, 0);
    if (tipOfTheDayText) {
        // Read from the preferences, not the member, so that the tip belongs to the level about to
        // load. A negative number turns into a huge index, fails the size check and gives an empty
        // tip.
        const auto tipLevel = static_cast<std::size_t>(host::prefs().getInt(data::keys::currentLevel));
        tipOfTheDayText->text = pc.Profils && tipLevel < pc.Profils->size() ? (*pc.Profils)[tipLevel].Objective2 : "";
    }
    setActive(grPleaseWaitLoading, true);
    const float V = audioMixerVolume;
    // The target goes silent as well; otherwise update would pull the level back towards
    // MUSIC_VOLUME while this loop lowers it.
    audioMixerVolumeTarget = common::VOLUME_SILENT_DB;
    while (p != 0) {
        // Unscaled time lets the fade run even if game time stands still. The max makes p land
        // exactly on 0, which the loop's test needs.
        p = std::max(0.0f, p - host::Time::unscaledDeltaTime());
        const PanelHandover fade = PanelHandover::at(p);
        setAlpha(grDebrief, fade.leaving);
        setAlpha(grSelectShip, fade.leaving);
        setAlpha(grPleaseWaitLoading, fade.coming);
        // At p = 0.25 the level is three quarters of the way from V to silence.
        audioMixerVolume = V + (common::VOLUME_SILENT_DB - V) * std::clamp(1 - p, 0.0f, 1.0f);
        setMusicParam(audioMixerVolume);
        co_await host::nextFrame();
    }
    if (audioLevelMusic) audioLevelMusic->setEnabled(false);
    auto op = host::scenes().loadAsync(scene);
    if (!op) co_return; // logged; the debrief stays on its please-wait panel
    auto loaded = [op] { return op->isDone; };
    co_await host::until(loaded);
}
