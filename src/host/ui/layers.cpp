#include "host/ui/layers.hpp"

#include <memory>
#include <ranges>

#include "host/core/runtime.hpp"
#include "host/render/display.hpp"

namespace host {

void installLayers(Display& display, Runtime& runtime, std::vector<Layer> layers)
{
    auto list = std::make_shared<const std::vector<Layer>>(std::move(layers));
    runtime.hooks().services = [list](double seconds) {
        for (const Layer& l : *list)
            if (l.update) l.update(seconds);
    };
    display.addOverlay([list](Painter& painter) {
        for (const Layer& l : std::views::reverse(*list))
            if (l.draw) l.draw(painter);
    });
}

} // namespace host
