#pragma once

// A panel handing the screen to the notice that replaces it, over one fade whose progress runs
// from 1 to 0: the panel leaves in the first half and the notice comes in the second, so
// neither is ever drawn through the other.
struct PanelHandover {
    float leaving = 1; // the panel's alpha
    float coming = 0;  // the notice's alpha

    static PanelHandover at(float progress);
};
