#pragma once
#include <functional>
#include <vector>

namespace host {

class Display;
class Painter;
class Runtime;

// Something that runs over the game every frame beside its objects: a platform service, an
// overlay drawn over the cameras, or both.
struct Layer {
    std::function<void(double seconds)> update; // before the objects' updates
    std::function<void(Painter&)> draw;         // after the cameras
};

// Runs `layers`, a list from the top of the screen down, with `runtime`'s frames and draws
// them on `display`: each frame their updates run in list order, so one that takes the new
// touches (Input::State::takeNewTouches) hides them from every layer below it and from the
// game; then they are drawn in the reverse order, so the first is drawn last, over the rest.
// The list is the whole order: it replaces the runtime's services.
void installLayers(Display& display, Runtime& runtime, std::vector<Layer> layers);

} // namespace host
