/*
 * Lays out the row of counts once in begin, closing the gaps left by kinds the level lacks, and
 * refreshes numbers and colours in show.
 */
#include "level/level_counts.hpp"

#include <string>

#include "host/ui/rect.hpp"
#include "host/ui/text.hpp"

void LevelCounts::begin(const CountsLeft& c)
{
    // The ship's seats always show: a level has somebody to carry.
    const bool held[KIND_COUNT] = {c.waiting > 0, true, c.animals > 0, c.screws > 0, c.zombies > 0};
    float x = 0;
    for (int k = 0; k < KIND_COUNT; ++k) {
        if (!slots[k].box) continue;
        slots[k].box->setActive(held[k]);
        if (!held[k]) continue;
        host::RectTransform& r = host::rectOf(*slots[k].box);
        // Slots 80 wide with a gap of 10 land at 0, 90, 180; a hidden kind takes no room.
        r.setAnchoredPosition({x, r.anchoredPosition().y});
        x += r.sizeDelta().x + slotGap;
    }
    show(c);
}

void LevelCounts::show(const CountsLeft& c)
{
    // The order must match Kind, which is the index here.
    const int left[KIND_COUNT] = {c.waiting, c.onBoard, c.animals, c.screws, c.zombies};
    for (int k = 0; k < KIND_COUNT; ++k) {
        host::Text* t = slots[k].number;
        if (!t) continue;
        t->text = k == OnBoard ? std::to_string(c.onBoard) + "/" + std::to_string(c.seats) : std::to_string(left[k]);
        t->color = k != OnBoard && left[k] == 0 ? doneColor : countColor;
    }
}
