/*
 * Builds the assist panel as a tree of objects under the given screen and wires its buttons to
 * AssistPanel. Title, explanation and closing caption are written here in the chosen language,
 * while the panel receives pointers to the texts of the setting buttons. The tree is switched off
 * last.
 */
#include "scenes/assist_panel_builder.hpp"

#include "scenes/ui_build.hpp"
#include "ui/assist_panel.hpp"
#include "ui/assist_texts.hpp"

namespace scenes {

namespace {

using namespace scenes::ui;

// Canvas reference units (1440 x 2560), from the card's top centre.
constexpr host::Vec2 CARD_SIZE{1340, 2000};
constexpr float CARD_Y = -1280;
constexpr host::Vec2 TITLE_AT{0, -130}, TITLE_BOX{1200, 150};
constexpr host::Vec2 EXPLANATION_AT{0, -620}, EXPLANATION_BOX{1200, 780};
constexpr host::Vec2 SETTING{1200, 170};
// Three settings stand at -1140, -1350 and -1560, with 40 units between buttons. A fourth would
// fall at -1770 and overlap the closing button.
constexpr float FIRST_SETTING_Y = -1140, SETTING_STEP = 210;
constexpr host::Vec2 DONE_AT{0, -1840}, DONE_SIZE{560, 170};
constexpr int TITLE_FONT = 96, EXPLANATION_FONT = 52, SETTING_FONT = 60;

const host::Color DIM{0, 0, 0, 0.75f};
const host::Color CARD_FILL{0.1f, 0.12f, 0.22f, 0.97f};
const host::Color TITLE_INK{1, 0.86f, 0.3f, 1};
const host::Color DONE_FILL{0.2f, 0.55f, 0.3f, 0.95f};

} // namespace

AssistPanel& buildAssistPanel(host::World& w, host::GameObject& screen, common::Language language)
{
    host::GameObject& root = full(w, "AssistPanel", screen);
    root.addComponent<host::Image>().color = DIM; // a touch beside the card presses nothing under it
    AssistPanel& panel = root.addComponent<AssistPanel>();
    panel.language = language;
    host::GameObject& card = box(w, "Card", root, {0, CARD_Y}, CARD_SIZE);
    card.addComponent<host::Image>().color = CARD_FILL;
    label(w, "AssistTitle", box(w, "Title", card, TITLE_AT, TITLE_BOX), TITLE_FONT, host::TextAnchor::MiddleCenter, TITLE_INK).text =
        assist_texts::TITLE.in(language);
    label(w, "AssistExplanation", box(w, "Explanation", card, EXPLANATION_AT, EXPLANATION_BOX), EXPLANATION_FONT).text =
        assist_texts::EXPLANATION.in(language);

    // Ties a button to the panel method it calls and the panel field that receives its text, so a
    // setting is one row of the table.
    struct Setting {
        const char* name;
        void (AssistPanel::*press)();
        host::Text* AssistPanel::*text;
    };
    const Setting settings[] = {
        {"btAssistSpeed", &AssistPanel::speedButton, &AssistPanel::speedText},
        {"btAssistTime", &AssistPanel::moreTimeButton, &AssistPanel::moreTimeText},
        {"btAssistGentle", &AssistPanel::gentleButton, &AssistPanel::gentleText},
    };
    float y = FIRST_SETTING_Y;
    for (const Setting& s : settings) {
        // press is copied because the table is gone once this function returns; panel is held by
        // reference and lives on the root above the button.
        host::Button& b = button(w, s.name, card, {0, y}, SETTING, [&panel, press = s.press] { (panel.*press)(); }, " ", SETTING_FONT);
        panel.*s.text = b.gameObject().findChild("Text")->getComponent<host::Text>();
        y -= SETTING_STEP;
    }
    button(w, "btAssistClose", card, DONE_AT, DONE_SIZE, [&panel] { panel.closeButton(); }, std::string(assist_texts::DONE.in(language)),
           SETTING_FONT, DONE_FILL);
    root.setActive(false);
    return panel;
}

} // namespace scenes
