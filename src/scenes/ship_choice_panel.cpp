/*
 * Builds the pilot and ship choice panel and wires it to one PilotDialog component on the panel
 * itself. The helpers create the row of pilots and the block of skills, and fill the dialog's
 * lists as they go, so the position in a list is what ties a button, its texts, its portraits and
 * its sound together. Presses call back into the dialog, while the hosting scene supplies the
 * music, the waiting panel and what the bottom buttons do. The panel is left inactive once
 * everything is in place.
 */
#include "scenes/ship_choice_panel.hpp"

#include <array>

#include "host/audio/sound_source.hpp"
#include "host/core/world.hpp"
#include "host/render/sprite.hpp"
#include "data/pilot.hpp"
#include "menu/pilot_dialog.hpp"
#include "menu/menu_texts.hpp"
#include "scenes/ui_build.hpp"
#include "ui/shimmer.hpp"

namespace scenes {

namespace {

using namespace ui;

constexpr int PORTRAIT_PIXELS = 20;

// Reference units (1440 x 2560), from the panel's top centre.
constexpr float TITLE_Y = -110, TITLE_FONT = 84;
// Measured between button centres: at 240 wide, the pilot buttons stand 30 units apart.
constexpr float PILOT_ROW_Y = -390, PILOT_STEP = 270;
constexpr host::Vec2 PILOT_BUTTON{240, 300}, PILOT_FACE{200, 200};
constexpr float PILOT_FONT = 40;
constexpr host::Vec2 SPEAKER_AT{-470, -820}, COMPANION_AT{470, -820}, PORTRAIT{360, 360};
constexpr float SPEAKER_NAME_Y = -1050, SPEAKER_FONT = 60;
constexpr host::Vec2 BUBBLE_AT{0, -1270}, BUBBLE{1320, 340};
constexpr float DIALOG_FONT = 50;
constexpr float SKILL_TOP = -1560, SKILL_STEP = 125;
constexpr host::Vec2 SKILL_ROW{1320, 110};
constexpr float SKILL_FONT = 52, SKILL_INFO_FONT = 64, SKILL_INFO_MARGIN = 40;
// The six rows' block, where an opened description stands.
constexpr float SKILL_BLOCK_Y = SKILL_TOP - 2.5f * SKILL_STEP;
constexpr host::Vec2 SKILL_BLOCK{SKILL_ROW.x, 5 * SKILL_STEP + SKILL_ROW.y};
// Measured from the row's centre. The fifth pip is centred at 580 and ends at 620, inside the
// row's edge at 660; a sixth would stick out.
constexpr float PIP_FIRST_X = 180, PIP_STEP = 100, PIP_SIZE = 80;
constexpr host::Vec2 BACK_AT{-380, -2400}, PLAY_AT{380, -2400}, BOTTOM_BUTTON{520, 200};
constexpr float BOTTOM_FONT = 76;
const host::Color PANEL_BACK{0.06f, 0.07f, 0.13f, 1};
const host::Color BUBBLE_FILL{0.93f, 0.92f, 0.86f, 1};
const host::Color DIALOG_INK{0.1f, 0.1f, 0.16f, 1};
const host::Color SKILL_FILL{0.14f, 0.18f, 0.32f, 0.95f};
const host::Color INFO_FILL{0.2f, 0.26f, 0.44f, 1};
// A locked pilot's padlock, over the lower half of the dimmed face.
constexpr host::Vec2 LOCK_AT{0, -150}, LOCK_SIZE{112, 112};
const host::Color PLAY_FILL{0.72f, 0.36f, 0.04f, 1};

// Each pass appends one entry to every per-pilot list, so entry i belongs to the same pilot in all
// of them. Skipping an entry, even when a picture is missing, would shift the pilots after it.
void pilots(host::World& w, host::GameObject& panel, PilotDialog& d)
{
    const host::Sprite on = host::loadSprite("Sprites/Menu/PilotOn"), selected = host::loadSprite("Sprites/Menu/PilotSelected");
    const host::Sprite sparkle = host::loadSprite("Sprites/Menu/Sparkle"), lock = host::loadSprite("Sprites/Menu/Lock");
    for (int i = 0; i < menu::PILOT_COUNT; ++i) {
        // Buttons, portraits and selectShipButton count pilots from 1, while the lists and
        // data::PILOTS count from 0.
        const int pilot = i + 1;
        const data::Pilot& character = data::PILOTS[static_cast<std::size_t>(i)];
        const auto faces = host::loadSheet(character.faces(), PORTRAIT_PIXELS, PORTRAIT_PIXELS);
        // Index 2 is the middle of the row: index 0 stands at -540 and index 4 at 540.
        const host::Vec2 at{(static_cast<float>(i) - 2) * PILOT_STEP, PILOT_ROW_Y};
        host::Button& b = button(w, "btSelectShip" + std::to_string(pilot), panel, at, PILOT_BUTTON,
                                 [&d, pilot] { d.selectShipButton(pilot); });
        b.gameObject().getComponent<host::Image>()->sprite = on;
        // White replaces the button's default dark fill, which would otherwise tint the sprite.
        b.gameObject().getComponent<host::Image>()->color = {1, 1, 1, 1};
        if (!faces.empty()) picture(w, "Face", b.gameObject(), {0, -120}, PILOT_FACE, faces.front());
        picture(w, "Lock", b.gameObject(), LOCK_AT, LOCK_SIZE, lock).raycastTarget = false;
        host::GameObject& name = box(w, "Name", b.gameObject(), {0, -260}, {PILOT_BUTTON.x, 60});
        host::Text& nameText = label(w, "Text", name, static_cast<int>(PILOT_FONT));
        nameText.text = character.firstName;
        d.selectShipButtonText.push_back(&b.gameObject());
        d.OnOffSelected.push_back(&b.gameObject());
        d.shipText.push_back(&nameText);
        d.onSprite.push_back(on);
        d.selectedSprite.push_back(selected);

        // The shimmer wanders over the face, above the name, which it would hide.
        host::GameObject& low = box(w, "SparkleLowLeft", b.gameObject(), {-90, -190}, {1, 1});
        host::GameObject& high = box(w, "SparkleUpRight", b.gameObject(), {90, -40}, {1, 1});
        host::Image& s = picture(w, "Sparkle", b.gameObject(), {60, -60}, {56, 56}, sparkle);
        auto& m = s.gameObject().addComponent<Shimmer>();
        m.tLowLeft = &low;
        m.tUpRight = &high;
        d.tMiroite.push_back(&s.gameObject());

        // Every pilot's idle and talking portraits are stacked on the same spot and are all left
        // active here, so choosing which one shows is left to the dialog. The first frame of the
        // sheet is the idle one and the second the talking one. Too short a sheet still yields
        // both objects, with an empty sprite, which keeps the lists in step.
        host::GameObject& idle = picture(w, "PersoIdle" + std::to_string(pilot), panel, SPEAKER_AT, PORTRAIT,
                                         faces.empty() ? host::Sprite{} : faces.front()).gameObject();
        host::GameObject& talk = picture(w, "PersoTalk" + std::to_string(pilot), panel, SPEAKER_AT, PORTRAIT,
                                         faces.size() > 1 ? faces[1] : host::Sprite{}).gameObject();
        d.pilotIdleImages.push_back(&idle);
        d.pilotTalkImages.push_back(&talk);
    }
}

// The three tables below share one order, and the loop index s is also the number handed to the
// dialog's skill handlers. A skill moved in one table must move in the others, or its title,
// description and gauge no longer belong together.
void skills(host::World& w, host::GameObject& panel, PilotDialog& d)
{
    const host::Sprite pip = host::loadSprite("Sprites/Menu/Pip");
    host::Text** titles[] = {&d.powerSkillText, &d.weightSkillText, &d.gravitySkillText, &d.resistanceSkillText,
                             &d.parachuteSkillText, &d.maniabilitySkillText};
    host::Text** infos[] = {&d.powerSkillInfoText,      &d.weightSkillInfoText,    &d.gravitySkillInfoText,
                            &d.resistanceSkillInfoText, &d.parachuteSkillInfoText, &d.maniabilitySkillInfoText};
    std::vector<host::GameObject*>* gauges[] = {&d.skillsPower,      &d.skillsWeight,    &d.skillsGravity,
                                                &d.skillsResistance, &d.skillsParachute, &d.skillsManiability};
    for (int s = 0; s < menu::SKILL_COUNT; ++s) {
        const float y = SKILL_TOP - static_cast<float>(s) * SKILL_STEP;
        host::Button& title = button(w, "btSelectSkillNoInfo" + std::to_string(s), panel, {0, y}, SKILL_ROW,
                                     [&d, s] { d.selectSkillNoInfoButton(s); }, {}, 0, SKILL_FILL);
        host::Text& t = label(w, "Title", title.gameObject(), static_cast<int>(SKILL_FONT), host::TextAnchor::MiddleLeft);
        // Moves only the left edge, so the left-aligned title starts 30 units inside the row.
        t.rectTransform().setOffsetMin({30, 0});
        *titles[s] = &t;
        // The pips hang under one object per row with its own canvas group, so a whole gauge can
        // be faded or hidden without touching the title beside it.
        host::GameObject& under = full(w, "Gauge", title.gameObject());
        d.tCanvasGrSkillsUnder.push_back(&group(under));
        for (int k = 0; k < PilotDialog::PIPS; ++k) {
            host::GameObject& p = w.create("Pip" + std::to_string(k + 1), &under);
            placed(p, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {PIP_SIZE, PIP_SIZE},
                   {PIP_FIRST_X + static_cast<float>(k) * PIP_STEP, 0});
            auto& image = p.addComponent<host::Image>();
            image.sprite = pip;
            // The pips lie over the title's button, and a press on one has to reach that button.
            image.raycastTarget = false;
            gauges[s]->push_back(&p);
        }
        d.skillsNoInfoButtonText.push_back(&title.gameObject());
    }
    // A description opens over the whole block of gauges, drawn above every title, in letters
    // as large as the loading tips: a phone's player reads it at arm's length.
    for (int s = 0; s < menu::SKILL_COUNT; ++s) {
        host::Button& info = button(w, "btSelectSkillInfo" + std::to_string(s), panel, {0, SKILL_BLOCK_Y}, SKILL_BLOCK,
                                    [&d, s] { d.selectSkillInfoButton(s); }, {}, 0, INFO_FILL);
        host::Text& i = label(w, "Info", info.gameObject(), static_cast<int>(SKILL_INFO_FONT), host::TextAnchor::MiddleCenter);
        // The label is stretched over its parent, so the lower-left offset is positive and the
        // upper-right one negative to get the same margin on all sides.
        i.rectTransform().setOffsetMin({SKILL_INFO_MARGIN, SKILL_INFO_MARGIN});
        i.rectTransform().setOffsetMax({-SKILL_INFO_MARGIN, -SKILL_INFO_MARGIN});
        *infos[s] = &i;
        // Descriptions start closed; an active one would cover all the gauges.
        info.gameObject().setActive(false);
        d.skillsInfoButtonText.push_back(&info.gameObject());
    }
}

} // namespace

// The dialog is added before the children because their handlers capture it by reference, and it
// lives on the panel they are built under. `hosting` is only needed during the call: the handlers
// keep copies of its functions.
PilotDialog& buildShipChoicePanel(host::World& w, host::GameObject& parent, const ShipChoiceHost& hosting)
{
    host::GameObject& panel = full(w, "SelectShip", parent);
    panel.addComponent<host::Image>().color = PANEL_BACK;
    auto& d = panel.addComponent<PilotDialog>();
    d.grSelectShip = &group(panel);

    d.textLevel = &label(w, "textLevel", box(w, "Title", panel, {0, TITLE_Y}, {1360, 140}), static_cast<int>(TITLE_FONT));
    pilots(w, panel, d);

    const auto ruzu = host::loadSheet("Sprites/Menu/Ruzu", PORTRAIT_PIXELS, PORTRAIT_PIXELS);
    d.tRuzuIdle = &picture(w, "RuzuIdle", panel, COMPANION_AT, PORTRAIT, ruzu.empty() ? host::Sprite{} : ruzu.front()).gameObject();
    d.tRuzuTalk = &picture(w, "RuzuTalk", panel, COMPANION_AT, PORTRAIT, ruzu.size() > 1 ? ruzu[1] : host::Sprite{}).gameObject();
    d.textPilot = &label(w, "textPerso", box(w, "Speaker", panel, {0, SPEAKER_NAME_Y}, {1360, 90}), static_cast<int>(SPEAKER_FONT),
                         host::TextAnchor::MiddleCenter, {1, 0.85f, 0.3f, 1});

    host::Button& bubble = button(w, "btBubble", panel, BUBBLE_AT, BUBBLE, [&d] { d.bubbleButton(); }, {}, 0, BUBBLE_FILL);
    host::Text& dialog = label(w, "textDialog", bubble.gameObject(), static_cast<int>(DIALOG_FONT), host::TextAnchor::UpperLeft, DIALOG_INK);
    dialog.rectTransform().setOffsetMin({40, 30});
    dialog.rectTransform().setOffsetMax({-40, -30});
    d.textDialog = &dialog;

    skills(w, panel, d);

    const common::Language lang = menu::deviceLanguage();
    // Without a back function there is no back button. With one, backLabel must not be null, since
    // it is read straight away.
    if (hosting.back)
        button(w, hosting.backName, panel, BACK_AT, BOTTOM_BUTTON, [&d, back = hosting.back] { back(d); },
               std::string(hosting.backLabel->in(lang)), static_cast<int>(BOTTOM_FONT));
    // The button's name also chooses the default action: exactly "btPlayFromInGame" calls
    // playFromInGameButton, and any other name calls playButton.
    const bool inGame = hosting.playName == "btPlayFromInGame";
    std::function<void()> play = hosting.play;
    // A play function from the host replaces both defaults, so the dialog's own play operations
    // are then not called by this button.
    if (!play) play = [&d, inGame] { inGame ? d.playFromInGameButton() : d.playButton(); };
    button(w, hosting.playName, panel, PLAY_AT, BOTTOM_BUTTON, std::move(play), std::string(menu::PLAY.in(lang)),
           static_cast<int>(BOTTOM_FONT), PLAY_FILL);

    d.selectButtonSound = &sound(w, panel, "audioSelectBt", "Sounds/ButtonSelect");
    d.cancelButtonSound = &sound(w, panel, "audioCancelBt", "Sounds/ButtonCancel");
    d.audioSkillInfo = &sound(w, panel, "audioSkillInfo", "Sounds/SkillInfo");
    // The loops here and in pilots() index data::PILOTS up to PILOT_COUNT, so a pilot added to one
    // and not the other stops the build.
    static_assert(data::PILOTS.size() == menu::PILOT_COUNT);
    // Voices are appended in pilot order, so pilot 1's sound is entry 0, as in the other per-pilot
    // lists.
    for (int i = 1; i <= menu::PILOT_COUNT; ++i)
        d.audioSelectPilot.push_back(&sound(w, panel, "audioSelectPerso" + std::to_string(i), data::PILOTS[static_cast<std::size_t>(i - 1)].voice()));
    // These come from the host unchanged and are null where it set nothing.
    d.audioLevelMusic = hosting.music;
    d.grPleaseWaitLoading = hosting.pleaseWait;
    d.pleaseWaitLoadingButtonText = hosting.pleaseWaitLabel;
    d.tipOfTheDayText = hosting.tipOfTheDay;
    panel.setActive(false);
    return d;
}

} // namespace scenes
