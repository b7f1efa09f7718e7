#pragma once

namespace host {
class Camera;
class GameObject;
class World;
} // namespace host

namespace scenes {

// The first level's tutorial overlay on its own canvas: the dividing line, both thumbs, the
// side arrows, the two straight arrows and the blip. Given the level's camera, that camera
// draws it over the world and under every text and panel of the level's interface. Returns the
// object carrying `Tutorial`, inactive: the level activates it for its first level only.
host::GameObject& buildTutorialOverlay(host::World& w, host::Camera* camera = nullptr);

} // namespace scenes
