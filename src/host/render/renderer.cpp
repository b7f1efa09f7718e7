/*
 * Keeps a per-world registry of renderers, which the enable and disable hooks join and leave, and
 * answers whether a renderer shows by testing its bounds against each camera until one accepts it.
 */
#include "host/render/renderer.hpp"

#include "host/render/camera.hpp"
#include "host/render/registry.hpp"

namespace host {

bool Renderer::isVisible() const
{
    if (!isActiveAndEnabled()) return false;
    auto area = bounds();
    if (!area) return false;
    for (Camera* camera : Camera::all(gameObject().world())) {
        if (camera->draws(gameObject().layer()) && drawnBy(*camera) && camera->view().overlaps(*area)) return true;
    }
    return false;
}

const std::vector<Renderer*>& Renderer::all(const World& world) { return Registry<Renderer>::of(world); }

void Renderer::onEnable() { Registry<Renderer>::add(*this); }

void Renderer::onDisable() { Registry<Renderer>::remove(*this); }

} // namespace host
