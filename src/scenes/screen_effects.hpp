#pragma once

namespace host {
class Camera;
class World;
} // namespace host

namespace scenes {

// The pixelation transition on the level camera (its material and post-processing pass) and
// the frame-rate display (shown when `FrameRateDisplay::isEnabled` is set).
void addScreenEffects(host::World& w, host::Camera& cam);

} // namespace scenes
