#pragma once

namespace host {
class GameObject;
class World;
} // namespace host

namespace scenes {

// The first level's tutorial overlay on its own screen canvas: the dividing line, both thumbs,
// the side arrows, the two straight arrows and the blip. Returns the object carrying `tuto`,
// inactive: the level activates it for its first level only.
host::GameObject& buildTutorialOverlay(host::World& w);

} // namespace scenes
