/*
 * Runs the debrief as a chain of coroutines: the panel fades in, the tally lines are counted one
 * after another, the results are stored, and the panels swap once ship selection is chosen. For
 * each frame of a line, countLine updates the score, the texts and the gauge, and lineEffects adds
 * a figure or a sound when the shown count changes. scoreTotal, oldCount, nextRow and
 * tPreviousBuoy pass from line to line, so the lines can't run side by side.
 */
#include <algorithm>
#include <cmath>

#include "common/language.hpp"
#include "data/keys.hpp"
#include "data/score.hpp"
#include "debrief/gauge_float.hpp"
#include "debrief/debrief_controller.hpp"
#include "debrief/tally_texts.hpp"
#include "host/audio/sound_source.hpp"
#include "host/audio/source.hpp"
#include "host/core/random.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/input/input.hpp"
#include "host/store/preferences.hpp"
#include "host/ui/button.hpp"
#include "host/ui/group.hpp"
#include "host/ui/rect.hpp"
#include "host/ui/text.hpp"
#include "ui/button_flicker.hpp"

using debrief::TallyLine;

namespace {

constexpr int LAST_LEVEL = 29;
constexpr float STIR_ZONE = 0.2f; // of the screen's width, from its left
// Per second: the stir reaches full strength in two seconds and dies away in two thirds of one.
constexpr float STIR_GROW = 0.5f, STIR_FADE = 1.5f;
constexpr float SECONDS_BLIPPED_ONE_BY_ONE = 10;

// A tally line: the tally it counts (none for a bonus), when it shows, how long it counts
// and what one of it scores.
struct LineRule {
    int DebriefController::*tally;
    bool bonus; // shown when the tally is 0, counts nothing
    float seconds;
    float score;
};

using namespace data::score;
// The row's index is also its TallyLine value and its place in leftLineTexts and rightLineTexts,
// so the order here can't change alone.
const LineRule LINES[debrief::TALLY_LINES] = {
    {&DebriefController::TOTAL_ZCATCH, false, 1, SCORE_ZOMBIEONBOARD},
    {&DebriefController::TOTAL_GOLDCOIN, false, 1, SCORE_GOLDCOIN},
    {&DebriefController::TOTAL_HUMAN, false, 1, SCORE_HUMAN},
    {&DebriefController::TOTAL_ANIMAL, false, 1, SCORE_ANIMAL},
    {&DebriefController::TOTAL_ZSPROTCH, false, 1, SCORE_ZOMBIE_SQUASH},
    {&DebriefController::TOTAL_NO_LANDING, true, 1, SCORE_NO_LANDING},
    {&DebriefController::TOTAL_NO_DAMAGE, true, 1, SCORE_NO_DAMAGE},
    {&DebriefController::TOTAL_EXTRATIME, false, 2, SCORE_ONE_SECOND},
};

void play(host::audio::Source* s)
{
    if (s) s->play();
}

void setActive(host::GameObject* o, bool on)
{
    if (o) o->setActive(on);
}

} // namespace

// Without a record for the level, the animal is the one a default LevelRecord holds.
data::AnimalKind DebriefController::levelAnimal() const
{
    const bool known = pc.Profils && static_cast<std::size_t>(currentLevel) < pc.Profils->size();
    return known ? (*pc.Profils)[static_cast<std::size_t>(currentLevel)].AnimalType : data::LevelRecord{}.AnimalType;
}

host::Sequence DebriefController::debrief()
{
    state = DebriefState::PLAYING;
    percentAlpha = 0;
    // The min makes the alpha land exactly on 1, so the comparison ends the loop.
    while (percentAlpha != 1) {
        percentAlpha = std::min(percentAlpha + host::Time::deltaTime(), 1.0f);
        grDebrief->alpha = percentAlpha;
        co_await host::nextFrame();
    }
    oldCount = 0;
    for (int i = 0; i < debrief::TALLY_LINES; ++i) {
        const LineRule& rule = LINES[i];
        const int tally = this->*rule.tally;
        // A bonus needs a cleared stage and a tally of 0: one landing drops the no-landing line.
        // Other lines need at least 1, so empty ones take no row and no time.
        if (rule.bonus ? tally == 0 && stageCleared : tally >= 1) co_await countLine(i);
    }
    // Stored as soon as the count ends, before waiting for a button, so the results don't depend
    // on how the player leaves.
    storeResults();
    while (state != DebriefState::SELECT_SHIP) {
        stirFigures();
        co_await host::nextFrame();
    }
    co_await swapToShipSelection();
}

// Counts one line up over rule.seconds. Halfway through a tally of 4, c is 2 and P is twice the
// score of one; a bonus keeps c at 0 and lets its whole score grow with p.
host::Sequence DebriefController::countLine(int i)
{
    const LineRule& rule = LINES[i];
    const auto line = static_cast<TallyLine>(i);
    const debrief::TallyLabels labels = debrief::labelsFor(common::chooseLanguage(host::Input::deviceLanguage()));
    const data::AnimalKind animal = levelAnimal();
    host::Text* left = leftLineTexts[static_cast<std::size_t>(i)];
    host::Text* right = rightLineTexts[static_cast<std::size_t>(i)];
    // The shown lines close up: each takes the next row from the top.
    for (host::Text* t : {left, right}) {
        host::RectTransform& rect = host::rectOf(t->gameObject());
        rect.setAnchoredPosition({rect.anchoredPosition().x, rowHeights[std::min(nextRow, rowHeights.size() - 1)]});
        t->gameObject().setActive(true);
    }
    ++nextRow;
    float r = rule.seconds;
    // The score is rebuilt from this base in each frame, so rounding doesn't pile up over the
    // frames.
    const float B = scoreTotal;
    if (line <= TallyLine::ZombiesSquashed) oldCount = 0;
    // One blip as a bonus line starts: its three schedules on one source would replace one another.
    if (rule.bonus) play(blipTime);
    for (;;) {
        // Held at 0, so p reaches exactly 1 and the last frame adds the full amount whatever the
        // frame rate.
        r = std::max(r - host::Time::deltaTime(), 0.0f);
        const float p = std::clamp(1 - r / rule.seconds, 0.0f, 1.0f);
        const float c = rule.bonus ? 0 : p * static_cast<float>(this->*rule.tally);
        const float P = rule.bonus ? p * rule.score : c * rule.score;
        scoreTotal = scoreTotalET1 = B + P;
        left->text = debrief::leftText(line, {c, P}, labels, animal);
        right->text = debrief::rightText(line, {c, P}, SCORE_ONE_SECOND);
        // Reads scoreTotal and scoreTotalET1, so it has to come after they are set.
        checkMedalsAndAdjustFluid();
        scoreTotalText->text = debrief::totalText(scoreTotal, labels.language);
        lineEffects(i, c, debrief::shownCount(c));
        co_await host::nextFrame();
        // Tested after drawing, so the final count gets its frame on screen.
        if (r == 0) co_return;
    }
}

void DebriefController::lineEffects(int i, float c, int W)
{
    switch (static_cast<TallyLine>(i)) {
    case TallyLine::ZombiesOnBoard:
    case TallyLine::Screws:
    case TallyLine::Humans:
        // Fires when the whole count rises past the last one seen. A long frame that jumps from 2
        // to 5 makes one figure, not three.
        if (W <= oldCount) return;
        oldCount = W;
        if (i == 0) makeFigure(zombieSwimTemplate);
        else if (i == 1) makeFigure(screwSwimTemplate);
        else makeFigure(host::Random::range(0, 2) == 0 ? humanHelpTemplate : humanSwimTemplate);
        return;
    case TallyLine::Animals:
        if (W <= oldCount) return;
        oldCount = W;
        makeAnimal();
        return;
    case TallyLine::ZombiesSquashed:
        if (W <= oldCount) return;
        oldCount = W;
        play(blipPenalty);
        return;
    case TallyLine::ExtraTime: {
        const int s = static_cast<int>(std::trunc(c));
        // Up to ten, the seconds themselves are compared, above that the whole minutes: 9.4 gives
        // 9, 45 gives 0, 75 gives 1. The blip sounds when this number changes.
        const int shown = c > SECONDS_BLIPPED_ONE_BY_ONE ? s / 60 : s % 60;
        if (shown == oldCount) return;
        oldCount = shown;
        play(blipTime);
        return;
    }
    case TallyLine::NoLanding:
    case TallyLine::NoHit: return;
    }
}

// Starts the figure at tObjectFloating and hangs it under that object's grandparent. Figures form
// a chain: each is given the one before as tPreviousBuoy and then takes that place itself.
void DebriefController::makeFigure(const host::Template* figure)
{
    host::GameObject& f = gameObject().world().instantiate(*figure, tObjectFloating->transform().position(), 0, tObjectFloating);
    f.setParent(tObjectFloating->parent()->parent(), true);
    if (auto* b = f.getComponent<GaugeFloat>()) {
        b->tTop = tObjectFloating;
        b->tPreviousBuoy = tPreviousBuoy;
    }
    tPreviousBuoy = &f;
}

void DebriefController::makeAnimal()
{
    const auto type = static_cast<std::size_t>(levelAnimal());
    // A kind beyond the array falls back to the first animal.
    const host::Template* figure = type < animalsSwimTemplate.size() ? animalsSwimTemplate[type] : animalsSwimTemplate[0];
    host::GameObject& f = gameObject().world().instantiate(*figure, tObjectFloating->transform().position(), 0, tObjectFloating);
    auto* b = f.getComponent<GaugeFloat>();
    // Before it is enabled: its first resumption reads where it settles.
    if (b) b->tPreviousBuoy = tPreviousBuoy;
    // The first animal stays under tObjectFloating and its GaugeFloat isn't enabled here; later
    // ones are enabled and moved to the grandparent.
    if (firstAnimalDone) {
        if (b) b->setEnabled(true);
        f.setParent(tObjectFloating->parent()->parent(), true);
    } else {
        firstAnimalDone = true;
    }
    // Breaks the chain: the next figure gets the fluid's back surface as its buoy, not this
    // animal.
    tPreviousBuoy = liquidTopBack;
}

void DebriefController::storeResults()
{
    auto& prefs = host::prefs();
    const bool bestBeaten = storeBestScore();
    // The call stands left of || so that it runs even when the best score was beaten; the other
    // way round, the seconds left would then not be stored.
    newRecord = storeMostSecondsLeft() || bestBeaten;
    setActive(tSave ? &tSave->gameObject() : nullptr, newHighScore);
    setActive(tNewRecord ? &tNewRecord->gameObject() : nullptr, newRecord);
    const float t = scoreTotal;
    // Keeps medals won during the count and adds those the final score reaches.
    isMedal1 = isMedal1 || t >= static_cast<float>(scoreMedal1);
    isMedal2 = isMedal2 || t >= static_cast<float>(scoreMedal2);
    isMedal3 = isMedal3 || t >= static_cast<float>(scoreMedal3);
    forceShine = true;
    setActive(mainMenuFromVantorButton, true);
    setActive(replayFromVantorButton, true);
    // Without the first medal nothing is unlocked and the next button stays hidden, but the menu
    // and replay buttons are already up.
    if (!isMedal1) return;
    const int n = data::keys::buttonOfLevel(currentLevel);
    prefs.setInt(data::keys::levelUnlockKey(n), 1);
    storeMedal(n, 1);
    // The next level opens with the medal, so that every way out of the debrief keeps it.
    prefs.setInt(data::keys::levelUnlockKey(unlockedButtonAfter(currentLevel)), 1);
    if (currentLevel < LAST_LEVEL) {
        setActive(nextButton, true);
        if (auto* b = nextButton ? nextButton->getComponent<host::Button>() : nullptr) b->interactable = true;
        if (auto* flick = nextButton ? nextButton->getComponent<ButtonFlicker>() : nullptr) {
            flick->setEnabled(true);
            flick->shouldBeUsable = true;
        }
    } else {
        prefs.setInt(data::keys::levelUnlockKey(n), 1);
        setActive(nextButton, false);
    }
    if (!isMedal2) return;
    storeMedal(n, 2);
    if (isMedal3) storeMedal(n, 3);
}

void DebriefController::stirFigures()
{
    const float dt = host::Time::deltaTime();
    const host::Vec2 at = host::Input::pointerPosition();
    const int width = host::Input::screenWidth();
    // On a screen 1000 wide, x = 150 gives 0.15 and stirs, x = 250 doesn't. The width test comes
    // before the division to keep a zero width out of it.
    if (isPointerOverUIObject() && width > 0 && at.x / static_cast<float>(width) < STIR_ZONE) {
        GaugeFloat::moderationMovePercentY = std::min(GaugeFloat::moderationMovePercentY + STIR_GROW * dt, 1.0f);
        GaugeFloat::moderationMoveY = at.y;
    } else {
        // Only the strength fades; moderationMoveY keeps the last pointer height while it does.
        GaugeFloat::moderationMovePercentY = std::max(GaugeFloat::moderationMovePercentY - STIR_FADE * dt, 0.0f);
    }
}

host::Sequence DebriefController::swapToShipSelection()
{
    while (percentAlpha != 0) {
        percentAlpha = std::max(percentAlpha - host::Time::deltaTime(), 0.0f);
        grDebrief->alpha = percentAlpha;
        co_await host::nextFrame();
    }
    grDebrief->alpha = 0;
    grDebrief->gameObject().setActive(false);
    // Used again as a countdown from 1 to 0, so the new panel's alpha is its complement.
    percentAlpha = 1;
    grSelectShip->alpha = 0;
    grSelectShip->gameObject().setActive(true);
    audioMixerVolumeTarget = MUSIC_VOLUME;
    if (audioLevelMusic) audioLevelMusic->source.play();
    while (percentAlpha != 0) {
        percentAlpha = std::max(percentAlpha - host::Time::deltaTime(), 0.0f);
        grSelectShip->alpha = 1 - percentAlpha;
        co_await host::nextFrame();
    }
    co_await host::nextFrame();
}
