/*
 * Runs a level as a state machine: each update() calls at most one step, chosen by the current
 * state, and the steps hand over through enterState(), which also tells the listener. The
 * countdown leads to Playing, where the clock runs until time is up or the goals are met.
 * endOfLevel() then starts the ship's exit, and when that wait is over the tallies are stored and
 * the state becomes None. The goals rest on static counters in Character and Coin, which the
 * counts on screen, the clear test and the stored results all read.
 */
#include "level/level_controller.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "common/layers.hpp"
#include "data/keys.hpp"
#include "host/audio/source.hpp"
#include "host/core/time.hpp"
#include "host/input/input.hpp"
#include "host/physics/collider.hpp"
#include "host/store/preferences.hpp"
#include "host/ui/world_text.hpp"
#include "level/pause_overlay.hpp"
#include "level/level_controller_parts.hpp"
#include "level/level_controller_texts.hpp"
#include "population/character.hpp"
#include "population/coin.hpp"
#include "ship/ship.hpp"

using namespace level;

namespace {

constexpr float END_SECONDS = 6;
constexpr float PENALTY_FLASH_SECONDS = 1.5f;
constexpr float END_SHIP_SCALE = 1.5f;
constexpr float END_FADE_SPEED = 0.25f;

const host::Color TIMER_RED{1, 0, 0, 1};

// Turns 125 into "02:05"; minutes above 99 simply take more digits.
std::string minutesSeconds(int s)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
    return text;
}

} // namespace

std::string_view stateName(GameState s)
{
    // Indexed by the state's value, so the names must stay in the order of the enum; a value past
    // the end gives "?".
    static constexpr std::string_view names[] = {
        "None",    "InitLevel", "waitStart",        "Pause",   "Pausing", "UnPause", "Playing", "waitDebriefStart",
        "HUDDebriefStartReadyToShow", "HUDDebriefStartWaitUntilShown", "DeBrief", "HUDDebriefStartHide", "waitEndFade",
    };
    const auto i = static_cast<std::size_t>(s);
    return i < std::size(names) ? names[i] : "?";
}

void LevelController::enterState(GameState state)
{
    gameState = state;
    // The screen stays on while the level runs, not while it stands paused.
    host::Input::setKeepAwake(state != GameState::Pause && state != GameState::Pausing);
    // Called last, so the listener already finds the new state in gameState.
    if (onStateChange) onStateChange(state);
}

void LevelController::update()
{
    switch (gameState) {
    case GameState::InitLevel: initLevel(); break;
    case GameState::waitStart: stepWaitStart(); break;
    case GameState::Playing: stepPlaying(); break;
    case GameState::Pause: stepPause(); break;
    case GameState::Pausing: stepPausing(); break;
    case GameState::UnPause: stepUnPause(); break;
    case GameState::waitDebriefStart: stepWaitDebriefStart(); break;
    default: break; // None and the declared states: the scene is being left
    }
    if (counts && !levelEnded(gameState)) counts->show(countsLeft());
}

// Works out what is still to be done, for display. It uses the same counters as stageClear(), so a
// change to a goal has to be made in both.
CountsLeft LevelController::countsLeft() const
{
    CountsLeft c;
    c.waiting = Character::humanAloneInLevelCount;
    if (const Ship* ship = pl ? pl->getComponent<Ship>() : nullptr) {
        c.seats = static_cast<int>(ship->passengerSlots.size());
        c.onBoard = static_cast<int>(std::count_if(ship->passengerSlots.begin(), ship->passengerSlots.end(),
                                                   [](const host::Ref<host::GameObject>& p) { return static_cast<bool>(p); }));
    }
    c.animals = Character::animalAloneInLevelCount;
    // Each metal is cut off at 0 by itself, so a surplus of one can't hide a lack of the other:
    // gold 5 of 3 and silver 0 of 2 leave 2, where a plain sum would leave 0.
    c.screws = std::max(0, targetGoldCoins - Coin::goldCatchCount) + std::max(0, targetSilverCoins - Coin::silverCatchCount);
    // Each human turned zombie adds one to the number owed: with a target of 2, one turned, one
    // caught and one squashed, 1 is left.
    c.zombies = std::max(0, targetZombies + Character::humanZombifiedCount - Character::humanZombieCatchCount -
                                Character::humanZombieSquashCount);
    return c;
}

void LevelController::placeTimer(const TimerPlace& p)
{
    if (!textTime2) return;
    textTime2->transform().setLocalPosition(p.at);
    textTime2->anchor = p.anchor;
}

void LevelController::stepWaitStart()
{
    mix();
    if (waitGameState > 0) {
        waitGameState -= host::Time::deltaTime();
        // The sine takes the seconds left as radians, so the text swells once, to 1.25 at about
        // 1.57 s before the start, and rests at 1 outside roughly 2.2 to 0.9 s.
        setScale(textTime2, std::max(1.25f * std::sin(waitGameState), 1.0f));
    }
    // Tested again rather than in an else, so play begins in the same frame in which the wait runs
    // out.
    if (waitGameState <= 0) {
        waitGameState = 0;
        setScale(textTime2, 1);
        placeTimer(timerPlayPlace);
        setActive(UIs, true);
        // The ship settling onto its start during the countdown is neither a landing nor a hit.
        landingCount = hitCount = 0;
        enterState(GameState::Playing);
    }
}

void LevelController::stepPlaying()
{
    mix();
    if (hudPause && hudPause->activeSelf() && hud && hud->isShow) hudPause->setActive(false);
    // Leaves before the clock is touched: this frame costs no time, and a pending penalty waits
    // for the next frame of play.
    if (host::Input::backReleased()) return pauseButton();
    const float dt = host::Time::deltaTime();
    scoreTimeInSecOld = scoreTimeInSec;
    // Penalty seconds gather in the static malusTimeInSec until this step takes them off the
    // clock; the reset below keeps them from being charged twice.
    scoreTimeInSec -= dt + Character::malusTimeInSec;
    if (Character::malusTimeInSec > 0) lapsInRed = PENALTY_FLASH_SECONDS;
    Character::malusTimeInSec = 0;
    // The limit is -1, not 0, so the time-up text stands for a last second in which the goals can
    // still be met. The clock is then set to 0, and the return means that time running out wins
    // over a clear in the same frame.
    if (scoreTimeInSec <= -1) {
        scoreTimeInSec = 0;
        if (textTime2) textTime2->text = std::string(texts::TIME_UP.in(language()));
        return endOfLevel();
    }
    showTime(dt);
    flashPenalty(dt);
    if (stageClear()) {
        cleared = true;
        if (textTime2) textTime2->text = std::string(texts::STAGE_CLEAR.in(language()));
        endOfLevel();
    }
}

void LevelController::showTime(float dt)
{
    if (!textTime2) return;
    // The clock is rounded up, so a second stays on show until it is fully used: 10.2 reads as 11,
    // and anything above -1 up to 0 reads as 0.
    const int S = ceilToInt(scoreTimeInSec), S0 = ceilToInt(scoreTimeInSecOld);
    const bool newSecond = S0 == S + 1;
    constexpr int lastSeconds = 11;
    if (S < lastSeconds) {
        if (newSecond) {
            textTime2->transform().setLocalScale({2, 2, 1});
            textTime2->text = std::to_string(S);
        } else {
            // Each new second starts at double size and shrinks back: from 2, a frame of 0.1 s
            // gives 2 - 1 * 0.2 = 1.8. The cap of 1 keeps a long frame from shrinking it past
            // normal size.
            float s = textTime2->transform().localScale().x;
            setScale(textTime2, s + (1 - s) * std::min(2 * dt, 1.0f));
        }
        if (textTime2->text == "0") textTime2->text = std::string(texts::TIME_UP.in(language()));
    } else if (newSecond) {
        textTime2->text = minutesSeconds(S);
    }
}

void LevelController::flashPenalty(float dt)
{
    if (lapsInRed <= 0) return;
    lapsInRed -= dt;
    // Yellow is the default, so the step that uses up the flash leaves the timer yellow. Before
    // that the colour changes every tenth of a second: 1.45 s left rounds up to 15, odd and red;
    // 1.35 s gives 14, even and yellow.
    host::Color c = TIMER_YELLOW;
    if (lapsInRed < 0) lapsInRed = 0;
    else if (ceilToInt(10 * lapsInRed) % 2 == 1) c = TIMER_RED;
    if (textTime2) textTime2->color = c;
}

// Every goal must be met at once: nobody left waiting, both coin targets reached, and enough
// zombies dealt with after taking off the humans who turned.
bool LevelController::stageClear() const
{
    return Character::humanAloneInLevelCount == 0 && Character::animalAloneInLevelCount == 0 && Coin::goldCatchCount >= targetGoldCoins &&
           Coin::silverCatchCount >= targetSilverCoins &&
           Character::humanZombieCatchCount + Character::humanZombieSquashCount - Character::humanZombifiedCount >= targetZombies;
}

// Shared by both endings; the caller sets `cleared` and the final text beforehand. It only sets
// targets and the wait, which stepWaitDebriefStart() then works through frame by frame.
void LevelController::endOfLevel()
{
    startSequence(hideCanvasGeneral());
    enterState(GameState::waitDebriefStart);
    waitGameState = END_SECONDS;
    if (pl) pl->setLayer(layers::SHIP_AFTER_END);
    hookLeavesWithShip();
    targetScaleNP = END_SHIP_SCALE;
    audioMixerVolumeTarget = -80;
    audioMixerVolumeTargetSpeed = END_FADE_SPEED;
    if (audioBronzeMedalForEndLevel) audioBronzeMedalForEndLevel->play();
}

// The ship leaving the level takes nothing more with its hook, and the hook goes along
// meeting nothing: a chain caught under a ledge would hold the ship down.
void LevelController::hookLeavesWithShip()
{
    const Ship* ship = pl ? pl->getComponent<Ship>() : nullptr;
    if (!ship || !ship->GOHooker || !ship->GOWholeHook) return;
    // The hook may be missing, hence the check above. Disabling the circle ends the catching,
    // while the layer change below covers every piece of the chain.
    if (auto* circle = ship->GOHooker->getComponent<host::physics::CircleCollider2D>()) circle->setEnabled(false);
    for (host::Transform* piece : ship->GOWholeHook->transform().children()) piece->gameObject().setLayer(layers::SHIP_AFTER_END);
}

void LevelController::stepWaitDebriefStart()
{
    const float dt = host::Time::deltaTime();
    if (pl) {
        float s = pl->transform().localScale().x;
        // Closes a share of the remaining gap each frame, so the growth slows as it nears the
        // target; the cap keeps a frame longer than a second from overshooting.
        s += (targetScaleNP - s) * std::min(dt, 1.0f);
        pl->transform().setLocalScale({s, s, 1});
    }
    mix();
    if (waitGameState > 0) {
        waitGameState -= dt;
        targetEngineCurve = 0;
        return;
    }
    // Stored before the state changes, so a listener told of None finds the results already
    // written.
    storeTallies();
    enterState(GameState::None);
}

void LevelController::storeTallies()
{
    using data::keys::Tally;
    // NoDamage and NoLanding hold the number of hits and landings, so 0 marks a run without any.
    // ExtraTime is kept from going negative.
    const std::pair<Tally, std::int32_t> tallies[] = {
        {Tally::Human, Character::humanCatchUpCount},   {Tally::Animal, Character::animalCatchUpCount},
        {Tally::ZSprotch, Character::humanZombieSquashCount}, {Tally::ZCatch, Character::humanZombieCatchCount},
        {Tally::GoldCoin, Coin::goldCatchCount},      {Tally::ExtraTime, std::max(ceilToInt(scoreTimeInSec), 0)},
        {Tally::NoDamage, hitCount},              {Tally::NoLanding, landingCount},
    };
    // These overwrite the previous run's values whether or not the level was cleared; STAGE_CLEAR
    // below tells the two apart.
    for (const auto& [tally, value] : tallies) host::prefs().setInt(data::keys::tally(tally, currentLevel), value);
    auto& prefs = host::prefs();
    prefs.setInt(data::keys::assistedRun(currentLevel), assisted ? 1 : 0);
    // The records count every play that reached its end.
    const auto count = [&prefs](const std::string& key) {
        const std::int32_t n = prefs.getInt(key);
        // At the largest 32-bit value the count stays put instead of overflowing, and a negative
        // stored value restarts at 1.
        if (n < std::numeric_limits<std::int32_t>::max()) prefs.setInt(key, std::max(n, 0) + 1);
    };
    count(data::keys::timesPlayed(currentLevel));
    if (cleared) count(data::keys::timesCleared(currentLevel));
    host::prefs().setInt(data::keys::STAGE_CLEAR(currentLevel), cleared ? 1 : 0);
}

