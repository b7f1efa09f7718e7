/*
 * Lays a container's switched-on children out in equal cells. It first settles how many cells go
 * across and down, then aligns the block they form, and last writes each child's anchors, size and
 * position. It works only when called, from the children and settings of that moment.
 */
#include "host/ui/grid.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/core/object.hpp"
#include "host/ui/rect.hpp"

namespace host {

void GridLayout::arrange()
{
    std::vector<RectTransform*> cells;
    for (Transform* child : transform().children()) {
        GameObject& c = child->gameObject();
        if (c.activeSelf()) cells.push_back(&rectOf(c));
    }
    if (cells.empty()) return;
    const Rect area = rectOf(gameObject()).rect();
    const float innerW = area.width - padding.left - padding.right, innerH = area.height - padding.top - padding.bottom;
    // A row of n cells has n - 1 gaps, so one extra gap on the width makes this a plain division:
    // width 320, cell 100 and gap 10 give 330 / 110 = 3.
    const int fit = static_cast<int>(std::floor((innerW + spacing.x) / (cellSize.x + spacing.x)));
    const int count = static_cast<int>(cells.size());
    // The early return keeps count at 1 or more, which clamp needs. Capping at count lets a short
    // single row align by its real width.
    const int across = std::clamp(columns > 0 ? columns : fit, 1, count);
    const int down = (count + across - 1) / across;
    const Vec2 block{across * cellSize.x + (across - 1) * spacing.x, down * cellSize.y + (down - 1) * spacing.y};
    const Vec2 align = anchorFraction(childAlignment);
    const float startX = padding.left + (innerW - block.x) * align.x;
    const float startY = padding.top + (innerH - block.y) * (1 - align.y);
    for (int i = 0; i < count; ++i) {
        RectTransform& r = *cells[static_cast<std::size_t>(i)];
        const Vec2 pivot = r.pivot();
        r.setAnchorMin({0, 1});
        r.setAnchorMax({0, 1});
        r.setSizeDelta(cellSize);
        // Anchored to the parent's top-left with y upwards, so going down is negative.
        r.setAnchoredPosition({startX + static_cast<float>(i % across) * (cellSize.x + spacing.x) + cellSize.x * pivot.x,
                               -(startY + static_cast<float>(i / across) * (cellSize.y + spacing.y) +
                                 cellSize.y * (1 - pivot.y))});
    }
}

} // namespace host
