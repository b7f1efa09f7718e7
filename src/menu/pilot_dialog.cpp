/*
 * Runs the panel where a pilot is chosen and a level started. onEnable reloads the catalogues and
 * rebuilds the panel; from then on the chosen pilot lives in the preferences, and the methods read
 * it back through storedPilot. Spoken lines are pairs of sequences: a talk sequence sets the
 * portraits and waits on `chatter`, while typeText writes the line and clears that flag. Whatever
 * starts a new line stops all sequences first, so two lines never type into the same text. Loading
 * sets a music target that update approaches while a sequence fades the panels.
 */
#include "menu/pilot_dialog.hpp"

#include <algorithm>

#include "common/scene_names.hpp"
#include "common/volume.hpp"
#include "data/keys.hpp"
#include "data/pilot.hpp"
#include "host/audio/source.hpp"
#include "host/core/log.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/store/preferences.hpp"
#include "host/ui/button.hpp"
#include "host/ui/group.hpp"
#include "host/ui/image.hpp"
#include "host/ui/text.hpp"
#include "menu/menu_texts.hpp"
#include "menu/switch_ceilings.hpp"
#include "ui/panel_handover.hpp"
#include "ui/text_units.hpp"

namespace {

constexpr float MUSIC_LEVEL_DB = 5;
constexpr float VOLUME_APPROACH = 2.05f; // per second
const host::Color LABEL_OPEN{1, 1, 1, 1};
// A locked pilot looks locked as a locked level does: a dimmed face under a padlock, its name
// still readable.
const host::Color LABEL_CLOSED{0.7f, 0.7f, 0.76f, 1};
const host::Color FACE_OPEN{1, 1, 1, 1};
const host::Color FACE_CLOSED{0.35f, 0.35f, 0.42f, 1};

// Gives null for an index outside the list as well as for an empty slot. The helpers below and
// play accept null, so a widget that isn't wired is skipped.
template <class T>
T* at(const std::vector<T*>& list, int i)
{
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : nullptr;
}

void setActive(host::GameObject* o, bool on)
{
    if (o) o->setActive(on);
}

void setText(host::Text* t, std::string_view s)
{
    if (t) t->text = s;
}

} // namespace

std::string_view PilotDialog::pilotName(int pilot)
{
    const data::Pilot* p = data::pilotOf(pilot);
    return p ? p->fullName : std::string_view{};
}

// The result is 1 to 5 whatever is stored, which lets callers use it minus 1 as an index. The
// fallback is not written back to the preferences.
int PilotDialog::storedPilot()
{
    const int p = host::prefs().getInt(data::keys::currentPERSO);
    if (p >= 1 && p <= menu::PILOT_COUNT) return p;
    host::logError("Stored pilot " + std::to_string(p) + " has no seat in the dialog: pilot 1 is shown");
    return 1;
}

void PilotDialog::play(host::audio::Source* s)
{
    if (s) s->play();
}

// ---- opening

void PilotDialog::onEnable()
{
    setTexts();
    if (grPleaseWaitLoading) grPleaseWaitLoading->gameObject().setActive(false);
    host::Time::setTimeScale(1);
    numlevel = host::prefs().getInt(data::keys::currentLevel);
    pc = menu::loadLevels();
    if (const data::LevelRecord* level = menu::levelRecord(pc, numlevel)) {
        setText(textLevel, level->name.value_or(""));
        const std::string* lines[] = {&level->DialogTEXTPerso01, &level->DialogTEXTPerso02, &level->DialogTEXTPerso03,
                                      &level->DialogTEXTPerso04, &level->DialogTEXTPerso05, &level->DialogTEXTPerso06,
                                      &level->DialogTEXTPerso07, &level->DialogTEXTPerso08, &level->DialogTEXTPerso09,
                                      &level->DialogTEXTPerso10};
        // The lines are copied by position: 0 to 4 are the pilots' replies, 5 to 9 the
        // companion's, as bubbleButton and doTheTalkRuzu index them.
        for (int k = 0; k < DIALOG_LINES; ++k) dialogs[static_cast<std::size_t>(k)] = *lines[k];
    }
    pcs = menu::loadShips();
    // A stored 0 becomes pilot 1 before storedPilot sees it, which would log it as an error.
    if (host::prefs().getInt(data::keys::currentPERSO) == 0) host::prefs().setInt(data::keys::currentPERSO, 1);
    chatter = false;
    idMsgRuzu = -1;
    // Must come before the selection: it turns on the shimmer of every open pilot, and
    // selectShipButton then turns off the chosen one's.
    openPilots();
    // A stored pilot that progress no longer opens (a reset since) is not flown.
    selectShipButton(pilotOpen(storedPilot()) ? storedPilot() : 1);
    // The music ceiling must be read before setMusicLevel below, which passes it on. Level and
    // target start equal, so update does nothing until a load changes the target.
    setSoundAndMusic();
    audioMixerVolume = audioMixerVolumeTarget = MUSIC_LEVEL_DB;
    audioMixerVolumeTargetSpeed = VOLUME_APPROACH;
    if (audioLevelMusic) setMusicLevel(audioMixerVolume);
}

void PilotDialog::setTexts()
{
    const common::Language lang = menu::deviceLanguage();
    if (pleaseWaitLoadingButtonText)
        if (auto* t = pleaseWaitLoadingButtonText->getComponentInChildren<host::Text>()) t->text = menu::PLEASE_WAIT.in(lang);
    // Both lists must keep the order of menu::skillTexts, since one index serves all three.
    host::Text* titles[] = {powerSkillText, weightSkillText, gravitySkillText, resistanceSkillText, parachuteSkillText,
                            maniabilitySkillText};
    host::Text* infos[] = {powerSkillInfoText,      weightSkillInfoText,    gravitySkillInfoText,
                           resistanceSkillInfoText, parachuteSkillInfoText, maniabilitySkillInfoText};
    for (int s = 0; s < menu::SKILL_COUNT; ++s) {
        const menu::SkillText& text = menu::skillTexts()[static_cast<std::size_t>(s)];
        setText(titles[s], text.title.in(lang));
        setText(infos[s], text.description.in(lang));
    }
}

bool PilotDialog::pilotOpen(int pilot)
{
    if (pilot == 1) return true;
    if (pilot < 1 || pilot > menu::PILOT_COUNT) return false;
    // Pilot 1 has no entry, hence the shift by 2: pilot 2 reads entry 0, button 5, and pilot 5
    // reads entry 3, button 20. The range test above keeps the index inside the array.
    const std::string key = data::keys::levelUnlockKey(PILOT_UNLOCK_BUTTONS[static_cast<std::size_t>(pilot - 2)]);
    return host::prefs().hasKey(key) && host::prefs().getInt(key) >= 1;
}

void PilotDialog::openPilots()
{
    for (int i = 0; i < menu::PILOT_COUNT; ++i) {
        const bool open = pilotOpen(i + 1);
        if (host::GameObject* b = at(selectShipButtonText, i)) {
            if (auto* button = b->getComponent<host::Button>()) button->interactable = open;
            if (host::GameObject* face = b->findChild("Face"))
                if (auto* image = face->getComponent<host::Image>()) image->color = open ? FACE_OPEN : FACE_CLOSED;
            setActive(b->findChild("Lock"), !open);
        }
        if (host::Text* label = at(shipText, i)) label->color = open ? LABEL_OPEN : LABEL_CLOSED;
        setActive(at(tMiroite, i), open);
    }
}

// ---- pilots

void PilotDialog::selectShipButton(int idShip)
{
    if (idShip < 1 || idShip > menu::PILOT_COUNT) {
        host::logError("btSelectShip: no pilot " + std::to_string(idShip));
        return;
    }
    // the pilot left shimmers again, unless it is one that progress has not opened
    setActive(at(tMiroite, storedPilot() - 1), pilotOpen(storedPilot()));
    // Stored before refreshScreen, which reads the pilot back from the preferences. The shimmer is
    // turned off last, so choosing the same pilot again, which has just turned it on, still ends
    // with it off.
    host::prefs().setInt(data::keys::currentPERSO, idShip);
    play(at(audioSelectPilot, idShip - 1));
    refreshScreen();
    stopAllSequences();
    startSequence(doTheTalk(dialogGeneric));
    setActive(at(tMiroite, idShip - 1), false);
}

void PilotDialog::refreshScreen()
{
    const int P = storedPilot();
    const data::ShipRecord* ship = menu::shipRecord(pcs, P);
    // Without a ship record or a dialog in it the line is empty: the talk then lasts only for
    // typeText's opening pause.
    dialogGeneric = ship && ship->dialog ? *ship->dialog : std::string();
    for (int i = 1; i <= static_cast<int>(onSprite.size()); ++i) {
        if (i == P) {
            setText(textPilot, pilotName(P));
            showPips(P);
        }
        if (host::GameObject* o = at(OnOffSelected, i - 1))
            if (auto* image = o->getComponent<host::Image>()) {
                // Both lists have the same type, so this binds a reference without a copy. They
                // hold sprites, not pointers, so `at` can't guard the index and the next line
                // does.
                const auto& list = i == P ? selectedSprite : onSprite;
                if (i - 1 < static_cast<int>(list.size())) image->sprite = list[static_cast<std::size_t>(i - 1)];
            }
        setActive(at(pilotIdleImages, i - 1), i == P);
        setActive(at(pilotTalkImages, i - 1), false);
    }
    stopAllSequences();
    startSequence(doTheTalk(dialogGeneric));
}

// The order must match the columns of SKILLS and the skill texts. The skill is not checked here:
// it must be 0 to 5.
const std::vector<host::GameObject*>& PilotDialog::gauge(int skill) const
{
    const std::vector<host::GameObject*>* gauges[] = {&skillsPower,      &skillsWeight,    &skillsGravity,
                                                      &skillsResistance, &skillsParachute, &skillsManiability};
    return *gauges[skill];
}

// Pip k is lit when the value is above k: pilot 1 has Power 3, so pips 0, 1 and 2 show and 3 and 4
// don't. A value of 0 lights none.
void PilotDialog::showPips(int pilot)
{
    for (int s = 0; s < menu::SKILL_COUNT; ++s)
        for (int k = 0; k < PIPS; ++k) setActive(at(gauge(s), k), SKILLS[pilot - 1][s] > k);
}

void PilotDialog::showPortrait(int pilot, bool talking)
{
    setActive(at(pilotIdleImages, pilot - 1), !talking);
    setActive(at(pilotTalkImages, pilot - 1), talking);
}

// ---- lines and the conversation

host::Sequence PilotDialog::typeText(std::string message)
{
    // The message is taken by value, so the sequence keeps its own text across the pauses even if
    // the caller's string changes.
    if (textDialog) textDialog->text.clear();
    co_await host::seconds(TYPE_START_PAUSE);
    for (const std::string& unit : ui::textUnits(message)) {
        if (textDialog) textDialog->text += unit;
        co_await host::seconds(TYPE_LETTER_PAUSE);
    }
    chatter = false;
}

host::Sequence PilotDialog::doTheTalk(std::string msg)
{
    const int P = storedPilot();
    setText(textPilot, pilotName(P));
    showPortrait(P, true);
    setActive(tRuzuIdle, false);
    setActive(tRuzuTalk, false);
    // Raised before typeText starts, because the loop below ends as soon as the flag is down.
    chatter = true;
    startSequence(typeText(std::move(msg)));
    while (chatter) co_await host::nextFrame();
    showPortrait(P, false);
    co_await host::nextFrame();
}

host::Sequence PilotDialog::doTheTalkRuzu()
{
    setText(textPilot, COMPANION_NAME);
    const int P = storedPilot();
    setActive(at(pilotIdleImages, P - 1), false);
    setActive(at(pilotTalkImages, P - 1), false);
    setActive(tRuzuIdle, false);
    setActive(tRuzuTalk, true);
    chatter = true;
    startSequence(typeText(dialogs[static_cast<std::size_t>(idMsgRuzu + COMPANION_FIRST_LINE)]));
    while (chatter) co_await host::nextFrame();
    setActive(tRuzuIdle, true);
    setActive(tRuzuTalk, false);
    while (lapsRuzuIdleBeforeext > 0) {
        lapsRuzuIdleBeforeext -= host::Time::deltaTime();
        co_await host::nextFrame();
    }
    bubbleButton(); // stops this sequence too: nothing may follow
}

void PilotDialog::bubbleButton()
{
    stopAllSequences();
    const int k = idMsgRuzu;
    idMsgRuzu = k + 1;
    if (k >= 4) {
        startSequence(doTheTalk(dialogs[static_cast<std::size_t>(storedPilot() - 1)]));
        idMsgRuzu = -1;
    } else {
        lapsRuzuIdleBeforeext = COMPANION_SILENCE;
        startSequence(doTheTalkRuzu());
    }
    play(selectButtonSound);
}

// ---- skills

void PilotDialog::selectSkillNoInfoButton(int idSkill)
{
    play(cancelButtonSound);
    // A description opens over the whole block of skills, in letters a phone's player can read:
    // the other rows step aside until it is closed.
    for (int i = 0; i < menu::SKILL_COUNT; ++i) {
        // With idSkill 2, only description 2 is active and only the group under it has alpha 0.
        const bool described = i == idSkill;
        setActive(at(skillsNoInfoButtonText, i), false);
        if (host::CanvasGroup* under = at(tCanvasGrSkillsUnder, i)) under->alpha = described ? 0 : 1;
        setActive(at(skillsInfoButtonText, i), described);
    }
}

// The skill doesn't matter: closing restores all six rows alike.
void PilotDialog::selectSkillInfoButton(int)
{
    play(audioSkillInfo);
    for (int i = 0; i < menu::SKILL_COUNT; ++i) {
        setActive(at(skillsNoInfoButtonText, i), true);
        if (host::CanvasGroup* under = at(tCanvasGrSkillsUnder, i)) under->alpha = 1;
        setActive(at(skillsInfoButtonText, i), false);
    }
}

// ---- sound and loading

void PilotDialog::setSoundAndMusic()
{
    const menu::SwitchCeilings ceilings = menu::storedSwitchCeilings();
    audioMixerVolumeFromPauseFX = ceilings.effects;
    audioMixerVolumeFromPauseMUSIC = ceilings.music;
}

void PilotDialog::setMusicLevel(float level) { menu::setMusicLevel(audioMixerVolumeFromPauseMUSIC, level); }

void PilotDialog::update()
{
    if (audioMixerVolumeTarget == audioMixerVolume) return;
    // Covers a share of the remaining gap each frame, about 3% at 60 frames per second, so the
    // fade slows as it nears the target. The clamp stops a long frame, over about 0.49 s, from
    // overshooting.
    audioMixerVolume += (audioMixerVolumeTarget - audioMixerVolume) *
                        std::clamp(host::Time::deltaTime() * audioMixerVolumeTargetSpeed, 0.0f, 1.0f);
    if (audioLevelMusic) setMusicLevel(audioMixerVolume);
}

void PilotDialog::playButton() { load(common::LEVEL_SCENE); }
void PilotDialog::playFromInGameButton() { load(common::LEVEL_SCENE); }
void PilotDialog::mainMenuFromInGameButton() { load(common::MENU_SCENE); }

void PilotDialog::load(const char* scene)
{
    // Tested before the sequences are stopped: a second press would otherwise kill the running
    // fade and load, and the new sequence would end at once on its own test.
    if (avoidRepeat) return;
    stopAllSequences();
    startSequence(loadInGameScene(scene));
}

host::Sequence PilotDialog::loadInGameScene(std::string scene)
{
    if (avoidRepeat) {
        co_await host::nextFrame();
        co_return;
    }
    avoidRepeat = true;
    // Only the target changes here; update lowers the music while the loop below fades the panels.
    audioMixerVolumeTarget = common::VOLUME_SILENT_DB;
    play(selectButtonSound);
    float p = 1;
    if (grSelectShip) grSelectShip->alpha = 1;
    if (grPleaseWaitLoading) grPleaseWaitLoading->alpha = 0;
    if (tipOfTheDayText)
        if (const data::LevelRecord* level = menu::levelRecord(pc, host::prefs().getInt(data::keys::currentLevel)))
            tipOfTheDayText->text = level->Objective2;
    // Activated after its alpha is set to 0, so it doesn't flash up before the fade.
    if (grPleaseWaitLoading) grPleaseWaitLoading->gameObject().setActive(true);
    while (p > 0) {
        // p falls by the frame time, so the fade takes one second. Stopping at exactly 0 gives the
        // handover its end position in the last pass, before the load begins.
        p = std::max(0.0f, p - host::Time::deltaTime());
        const PanelHandover fade = PanelHandover::at(p);
        if (grSelectShip) grSelectShip->alpha = fade.leaving;
        if (grPleaseWaitLoading) grPleaseWaitLoading->alpha = fade.coming;
        co_await host::nextFrame();
    }
    auto op = host::scenes().loadAsync(scene); // a refused load is logged and ends at once
    auto done = [op] { return op->isDone; };
    co_await host::until(done);
}
