#pragma once
#include "host/core/component.hpp"
#include "host/core/math.hpp"
#include "host/ui/typeset.hpp"

namespace host {

// Places the active children of its object in equal cells, row by row from the top-left,
// the block of cells aligned inside the padded rectangle.
class GridLayout : public Component {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Padding padding;
    int columns = 0; // 0: as many as the width holds
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void arrange();
};

} // namespace host
