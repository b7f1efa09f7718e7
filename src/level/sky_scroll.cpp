/*
 * Takes the material from the object's Image, if it has one, and writes animSpeed to its _Speed
 * property, an animSpeed of 0 meaning the default.
 */
#include "level/sky_scroll.hpp"

#include "host/core/object.hpp"
#include "host/render/material.hpp"
#include "host/ui/image.hpp"

void SkyScroll::awake()
{
    if (auto* image = gameObject().getComponent<host::Image>()) backgroundMaterial = image->material;
    backgroundScrollProperty = host::propertyId("_Speed");
    if (animSpeed == 0) animSpeed = defaultAnimSpeed;
    if (backgroundMaterial) backgroundMaterial->setFloat(backgroundScrollProperty, animSpeed);
}
