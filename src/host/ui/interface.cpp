#include "host/ui/interface.hpp"

#include "host/core/runtime.hpp"
#include "host/render/display.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/label.hpp"

namespace host {

void showInterface(Display& display, Runtime& runtime)
{
    display.addOverlay([&runtime](Painter& painter) {
        for (Canvas* canvas : Canvas::all(runtime.world())) {
            if (canvas->overlay()) canvas->paint(painter);
        }
        GuiPass pass(painter);
        runtime.world().forEachLive([](Component& c) { c.onGUI(); });
    });
}

} // namespace host
