/*
 * Shows the level records as a window of seven rows over a table read at each opening. Buttons and
 * drags both go through scrollTo, which keeps the first row in range and redraws. Opening hides
 * the cover and onDisable restores it, however the page goes off.
 */
#include "menu/records_page.hpp"

#include <algorithm>
#include <cmath>

#include "host/core/object.hpp"
#include "host/input/input.hpp"
#include "host/ui/image.hpp"
#include "host/ui/text.hpp"
#include "menu/level_progress.hpp"
#include "menu/menu_texts.hpp"
#include "menu/records_texts.hpp"

namespace {

std::vector<std::string> levelNames()
{
    const data::LevelCatalogue levels = menu::loadLevels();
    std::vector<std::string> names;
    if (levels.Profils)
        for (const data::LevelRecord& r : *levels.Profils) names.push_back(r.name.value_or(""));
    return names;
}

} // namespace

void RecordsPage::showButton()
{
    table_ = menu::RecordsTable::read(levelNames());
    gameObject().setActive(true);
    cover.hide();
    if (totalsText) totalsText->text = records_texts::totalsText(table_.totals, language);
    // Comes after the table is read, as the range is worked out from its rows.
    scrollTo(0);
}

void RecordsPage::closeButton() { gameObject().setActive(false); }
void RecordsPage::upButton() { scrollTo(first_ - SHOWN_ROWS); }
void RecordsPage::downButton() { scrollTo(first_ + SHOWN_ROWS); }

void RecordsPage::onDisable()
{
    cover.restore();
    dragging_ = false;
    // If the page went off with a parent, its own flag is still on; clearing it keeps the page
    // closed when the parent returns.
    if (gameObject().activeSelf()) gameObject().setActive(false);
}

// A finger moving up brings the later levels up with it.
void RecordsPage::update()
{
    const float y = host::Input::pointerPosition().y;
    if (host::Input::pointerDown()) {
        dragging_ = true;
        dragRows_ = 0;
        lastPointerY_ = y;
    }
    if (!dragging_) return;
    if (!host::Input::pointerHeld()) {
        dragging_ = false;
        return;
    }
    // Converts a row to screen pixels: 60 units on a 720-unit canvas and a 1440-pixel screen make
    // 120. A 300-pixel drag is then 2.5 rows: 2 are scrolled and 0.5 stays in dragRows_.
    const float rowPixels = rowHeight * static_cast<float>(host::Input::screenHeight()) / referenceHeight;
    if (rowPixels <= 0) return;
    dragRows_ += (y - lastPointerY_) / rowPixels;
    lastPointerY_ = y;
    const int whole = static_cast<int>(std::trunc(dragRows_));
    if (whole == 0) return;
    dragRows_ -= static_cast<float>(whole);
    scrollTo(first_ + whole);
}

void RecordsPage::scrollTo(int first)
{
    // With 20 rows the last start is 13; with seven or fewer it is 0.
    const int last = std::max(static_cast<int>(table_.rows.size()) - SHOWN_ROWS, 0);
    first_ = std::clamp(first, 0, last);
    showRows();
}

void RecordsPage::showRows()
{
    for (int i = 0; i < SHOWN_ROWS; ++i) {
        const RowView& v = rows[static_cast<std::size_t>(i)];
        const auto index = static_cast<std::size_t>(first_ + i);
        const bool shown = index < table_.rows.size();
        // A row may be left out, but one that is set needs its five texts, which are used
        // untested.
        if (!v.row) continue;
        v.row->setActive(shown);
        if (!shown) continue;
        const menu::RecordsTable::Row& r = table_.rows[index];
        v.name->text = std::to_string(index + 1) + "  " + r.name;
        v.best->text = records_texts::bestText(r);
        v.best->color = r.bestWithAssist ? assistInk : ink;
        v.timeLeft->text = records_texts::timeLeftText(r.mostSecondsLeft);
        v.played->text = std::to_string(r.played);
        v.cleared->text = std::to_string(r.cleared);
        for (std::size_t k = 0; k < v.medals.size(); ++k) {
            if (v.medals[k]) v.medals[k]->color = r.medals[k] == menu::MedalMark::None ? noMedal : ink;
            if (v.medalBacks[k]) v.medalBacks[k]->color = r.medals[k] == menu::MedalMark::WonWithAssist ? assistInk : noBack;
        }
    }
}
