#include "host/ui/layers.hpp"

#include <memory>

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
        // Bottom first. (Reverse iterators: clang 14 cannot take libstdc++ 12's reverse view.)
        for (auto l = list->rbegin(); l != list->rend(); ++l)
            if (l->draw) l->draw(painter);
    });
}

} // namespace host
