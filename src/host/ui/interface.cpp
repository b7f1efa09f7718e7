/*
 * Draws the interface as a display overlay, canvases first so that the immediate-mode labels land
 * on top.
 */
#include "host/ui/interface.hpp"

#include "host/core/runtime.hpp"
#include "host/render/display.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/label.hpp"

namespace host {

void drawInterface(Painter& painter, World& world)
{
    for (Canvas* canvas : Canvas::all(world)) {
        if (canvas->overlay()) canvas->paint(painter);
    }
    // Must live through the onGUI calls, since guiLabel needs its painter.
    GuiPass pass(painter);
    world.forEachLive([](Component& c) { c.onGUI(); });
}

void showInterface(Display& display, Runtime& runtime)
{
    // Holds a reference, so the runtime must outlive this callback's use.
    display.addOverlay([&runtime](Painter& painter) { drawInterface(painter, runtime.world()); });
}

} // namespace host
