/*
 * Puts a pixelation pass on the camera's own object and creates a separate object for the
 * frame-rate display.
 */
#include "scenes/screen_effects.hpp"

#include <memory>

#include "host/core/object.hpp"
#include "host/core/world.hpp"
#include "host/render/camera.hpp"
#include "host/render/material.hpp"
#include "host/render/post.hpp"
#include "ui/frame_rate_display.hpp"
#include "ui/pixelation.hpp"

namespace scenes {

void addScreenEffects(host::World& w, host::Camera& cam)
{
    w.beginBuild();
    host::GameObject& eye = cam.gameObject();
    // The post-processing pass and Pixelation hold the same material, so a value changed through
    // one is seen by the other.
    auto material = std::make_shared<host::Material>(host::PostProcess::pixelateShader);
    eye.addComponent<host::PostProcess>().material = material;
    eye.addComponent<Pixelation>().shaderMat = material;
    w.create("FPSDisplay").addComponent<FrameRateDisplay>();
    w.endBuild();
}

} // namespace scenes
