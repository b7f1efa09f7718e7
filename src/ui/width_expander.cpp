/*
 * Moves the right anchor by the ratio of the screen's shape to 9:16, measured again on each
 * enable.
 */
#include "ui/width_expander.hpp"

#include "host/core/object.hpp"
#include "host/input/input.hpp"
#include "host/ui/rect.hpp"

void WidthExpander::onEnable()
{
    Screenwidth = static_cast<float>(host::Input::screenWidth());
    Screenheight = static_cast<float>(host::Input::screenHeight());
    realRatio = Screenwidth / Screenheight;
    idealRatio = IDEAL_RATIO;
    // A 1080 by 1920 screen gives 1, a square one 1 / 0.5625, about 1.78.
    ratioRatio = realRatio / IDEAL_RATIO;

    host::RectTransform& r = host::rectOf(gameObject());
    if (ingame) {
        r.setAnchorMin({0, 0});
        r.setAnchorMax({ratioRatio, 1});
        r.setSizeDelta({INGAME_WIDTH, r.sizeDelta().y});
    } else {
        r.setAnchorMax({ratioRatio, 1});
    }
}
