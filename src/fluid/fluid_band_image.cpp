/*
 * Keeps an image over the fluid's band by turning the band's area into anchors, as fractions of
 * the camera's view, on each late update.
 */
#include "fluid/fluid_band_image.hpp"

#include "fluid/fluid_drawing.hpp"
#include "fluid/fluid_field.hpp"
#include "host/core/object.hpp"
#include "host/render/camera.hpp"
#include "host/ui/rect.hpp"

host::Rect fluidBandAnchors(const host::Rect& band, const host::Rect& view)
{
    // A band from -5, 10 wide, in a view from -10, 20 wide, starts at 0.25 and spans 0.5.
    return {(band.x - view.x) / view.width, (band.y - view.y) / view.height, band.width / view.width,
            band.height / view.height};
}

void FluidBandImage::lateUpdate()
{
    if (!fluid->tex)
        return; // nothing drawn yet
    const host::Rect band = fluidBandArea(fluid->tPosMin->position().xy(), fluid->tPosMax->position().xy(),
                                          fluid->NY, fluid->idLineRef);
    const host::Rect anchors = fluidBandAnchors(band, cam->view());
    host::RectTransform& r = host::rectOf(gameObject());
    r.setAnchorMin({anchors.x, anchors.y});
    r.setAnchorMax({anchors.xMax(), anchors.yMax()});
    // With no added size or offset, the anchors alone set the rectangle.
    r.setSizeDelta({0, 0});
    r.setAnchoredPosition({0, 0});
}
