/*
 * Builds the records page once, as a hidden tree of objects under the given screen, and gives the
 * page component the pointers and settings it works with afterwards. The tree holds a title,
 * column heads, a fixed number of rows, three buttons, a legend and a totals text. No record is
 * read here: the rows are made without figures, and pointers to their texts and medal pictures go
 * into the page's own array. Heads and rows take their columns from the same tables, so a change
 * there moves both.
 */
#include "scenes/records_page_builder.hpp"

#include <string>

#include "host/render/sprite.hpp"
#include "menu/menu_texts.hpp"
#include "menu/records_page.hpp"
#include "menu/records_texts.hpp"
#include "scenes/ui_build.hpp"

namespace scenes {

namespace {

using namespace scenes::ui;
using host::TextAnchor;
using host::Vec2;

// Canvas reference units (1440 x 2560), from the page's top centre.
constexpr float REFERENCE_HEIGHT = 2560;
constexpr Vec2 TITLE_AT{0, -150}, TITLE_BOX{1200, 150};
// Row i is centred at FIRST_ROW_Y - i * ROW_HEIGHT, so row 0 stands at -430 and row 2 at -810.
// ROW_HEIGHT is the step, not the drawn height: rows are 180 tall, which leaves 10 units between
// them.
constexpr float HEAD_Y = -300, FIRST_ROW_Y = -430, ROW_HEIGHT = 190;
constexpr Vec2 ROW_SIZE{1360, 180};
// Within a row, from its top centre: the name and medals above, the figures under them.
constexpr Vec2 NAME_AT{-140, -45}, NAME_BOX{1040, 80};
constexpr float MEDAL_X = 470, MEDAL_STEP = 90, MEDAL_Y = -45, MEDAL_SIZE = 64, MEDAL_BACK = 84;
constexpr float FIGURES_Y = -128;
constexpr float FIGURE_HEIGHT = 70;
// Best, time left, played, cleared: where each column's centre is and how wide it is.
constexpr float COLUMN_X[4] = {-500, -140, 200, 510};
// Neighbouring columns have little or no room to spare: the second spans -340 to 60 and the third
// 60 to 340, so widening either makes them overlap.
constexpr float COLUMN_WIDTH[4] = {300, 400, 280, 300};
constexpr Vec2 BUTTONS_AT{0, -1850}, BUTTON_SIZE{360, 130};
constexpr float BUTTON_STEP = 440;
constexpr Vec2 LEGEND_AT{0, -1970}, LEGEND_BOX{1340, 70};
constexpr Vec2 TOTALS_AT{0, -2150}, TOTALS_BOX{1340, 250};
constexpr int TITLE_FONT = 96, HEAD_FONT = 42, NAME_FONT = 54, FIGURE_FONT = 48, BUTTON_FONT = 60, LEGEND_FONT = 42, TOTALS_FONT = 46;
constexpr int MEDAL_PIXELS = 8;

const host::Color BACKDROP{0.04f, 0.05f, 0.1f, 0.97f};
const host::Color ROW_FILL{0.12f, 0.15f, 0.28f, 0.9f};
const host::Color TITLE_INK{1, 0.86f, 0.3f, 1};
const host::Color HEAD_INK{0.75f, 0.8f, 0.95f, 1};
const host::Color INK{1, 1, 1, 1};
const host::Color NO_MEDAL{0.05f, 0.06f, 0.1f, 0.8f};

host::Text& field(host::World& w, const char* name, host::GameObject& parent, Vec2 at, Vec2 size, int font,
                  TextAnchor align = TextAnchor::MiddleCenter, host::Color ink = INK)
{
    return label(w, "Text", box(w, name, parent, at, size), font, align, ink);
}

void heads(host::World& w, host::GameObject& page, common::Language language)
{
    // Same order as COLUMN_X and as the figures in row(); reordering one alone would put a heading
    // over the wrong figures.
    const common::Localized* words[4] = {&records_texts::BEST, &records_texts::TIME_LEFT, &records_texts::PLAYED, &records_texts::CLEARED};
    for (int c = 0; c < 4; ++c)
        field(w, "Head", page, {COLUMN_X[c], HEAD_Y}, {COLUMN_WIDTH[c], FIGURE_HEIGHT}, HEAD_FONT, TextAnchor::MiddleCenter, HEAD_INK).text = words[c]->in(language);
}

RecordsPage::RowView row(host::World& w, host::GameObject& page, int i, const std::vector<host::Sprite>& medals)
{
    RecordsPage::RowView v;
    host::GameObject& r = box(w, "Row" + std::to_string(i), page, {0, FIRST_ROW_Y - ROW_HEIGHT * static_cast<float>(i)}, ROW_SIZE);
    r.addComponent<host::Image>().color = ROW_FILL;
    v.row = &r;
    v.name = &field(w, "Name", r, NAME_AT, NAME_BOX, NAME_FONT, TextAnchor::MiddleLeft);
    // Pointers to the view's own fields let one loop create each figure and store it in the right
    // member.
    host::Text** figures[4] = {&v.best, &v.timeLeft, &v.played, &v.cleared};
    for (int c = 0; c < 4; ++c) *figures[c] = &field(w, "Figure", r, {COLUMN_X[c], FIGURES_Y}, {COLUMN_WIDTH[c], FIGURE_HEIGHT}, FIGURE_FONT);
    for (std::size_t k = 0; k < v.medals.size(); ++k) {
        // A sheet with too few frames gives the remaining medals an empty sprite instead of
        // reading past its end.
        const host::Sprite sprite = k < medals.size() ? medals[k] : host::Sprite{};
        // The first medals stand at 380, 470 and 560. k is unsigned, so it becomes a float before
        // 1 is taken off; otherwise k = 0 would wrap to a huge number.
        const Vec2 at{MEDAL_X + MEDAL_STEP * (static_cast<float>(k) - 1), MEDAL_Y};
        v.medalBacks[k] = &picture(w, "MedalBack" + std::to_string(k + 1), r, at, {MEDAL_BACK, MEDAL_BACK}, {});
        v.medals[k] = &picture(w, "Medal" + std::to_string(k + 1), r, at, {MEDAL_SIZE, MEDAL_SIZE}, sprite);
    }
    return v;
}

} // namespace

RecordsPage& buildRecordsPage(host::World& w, host::GameObject& screen, common::Language language)
{
    host::GameObject& root = full(w, "RecordsPage", screen);
    root.addComponent<host::Image>().color = BACKDROP; // a touch on the page presses nothing under it
    RecordsPage& page = root.addComponent<RecordsPage>();
    page.language = language;
    // The page gets the same row step the rows are built with, so the two cannot drift apart.
    page.rowHeight = ROW_HEIGHT;
    page.referenceHeight = REFERENCE_HEIGHT;
    page.ink = INK;
    page.assistInk = ASSISTED_INK;
    page.noMedal = NO_MEDAL;

    field(w, "RecordsTitle", root, TITLE_AT, TITLE_BOX, TITLE_FONT, TextAnchor::MiddleCenter, TITLE_INK).text = records_texts::TITLE.in(language);
    heads(w, root, language);
    const auto medals = host::loadSheet("Sprites/Menu/Medals", MEDAL_PIXELS, MEDAL_PIXELS);
    for (int i = 0; i < RecordsPage::SHOWN_ROWS; ++i) page.rows[static_cast<std::size_t>(i)] = row(w, root, i, medals);

    // The handlers keep a reference to the page component, which sits on the object these buttons
    // are children of.
    button(w, "btRecordsUp", root, {BUTTONS_AT.x - BUTTON_STEP, BUTTONS_AT.y}, BUTTON_SIZE, [&page] { page.upButton(); }, "\u25b2", BUTTON_FONT);
    button(w, "btRecordsClose", root, BUTTONS_AT, BUTTON_SIZE, [&page] { page.closeButton(); }, std::string(menu::BACK.in(language)), BUTTON_FONT);
    button(w, "btRecordsDown", root, {BUTTONS_AT.x + BUTTON_STEP, BUTTONS_AT.y}, BUTTON_SIZE, [&page] { page.downButton(); }, "\u25bc",
           BUTTON_FONT);
    field(w, "Legend", root, LEGEND_AT, LEGEND_BOX, LEGEND_FONT, TextAnchor::MiddleCenter, ASSISTED_INK).text = records_texts::LEGEND.in(language);
    page.totalsText = &field(w, "Totals", root, TOTALS_AT, TOTALS_BOX, TOTALS_FONT);
    root.setActive(false);
    return page;
}

} // namespace scenes
