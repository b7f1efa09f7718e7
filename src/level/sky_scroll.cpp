#include "level/sky_scroll.hpp"

#include "host/core/object.hpp"
#include "host/render/material.hpp"
#include "host/ui/image.hpp"

void SkyScroll::awake()
{
    if (auto* image = gameObject().getComponent<host::Image>()) mat_BCKG = image->material;
    _MyFloatIDScroll_BCKG = host::propertyId("_Speed");
    if (animSpeed == 0) animSpeed = defaultAnimSpeed;
    if (mat_BCKG) mat_BCKG->setFloat(_MyFloatIDScroll_BCKG, animSpeed);
}
