#include "scenes/scenes.hpp"

namespace scenes {

// The splash, menu, level and debrief scenes join this table as they are built.
void registerScenes(host::Scenes& /*scenes*/) {}

} // namespace scenes
