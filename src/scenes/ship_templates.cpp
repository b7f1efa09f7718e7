/*
 * Makes one ship template per pilot and offers the cut ship images on their own. The templates are
 * created on the first request and kept; each carries its pilot's frames and, when run on a root
 * object, adds the body, hull, crash sound, ship component, images and hook. Frame positions in
 * the sheet decide which image is which, so the sheet layout and the frame constants must change
 * together.
 */
#include "scenes/ship_templates.hpp"

#include <array>
#include <string>

#include "host/audio/sound_source.hpp"
#include "host/physics/body.hpp"
#include "host/physics/collider.hpp"
#include "host/render/material.hpp"
#include "host/render/sprite.hpp"
#include "host/render/sprite_renderer.hpp"
#include "common/layers.hpp"
#include "data/pilot.hpp"
#include "scenes/hook_templates.hpp"
#include "ship/ship_tint.hpp"
#include "ship/ship.hpp"

namespace scenes {

namespace {

// A sheet of nine 40 x 32 frames at 2 pixels a unit: seven roll images, relax, grounded.
constexpr int FRAME_W = 40, FRAME_H = 32;
// A 40 x 32 frame is therefore 20 x 16 units, a little larger than the 16 x 11 hull.
constexpr float ART_PIXELS_PER_UNIT = 2;
constexpr std::size_t RELAX_FRAME = 7, GROUNDED_FRAME = 8;
constexpr host::Vec2 HULL{16, 11};
constexpr float ROLL_IMAGE_RATE = 6; // image steps per second of rolling
constexpr int SHIP_ORDER = 20;

host::GameObject& image(host::GameObject& ship, const std::string& name, const host::Sprite& sprite)
{
    host::GameObject& o = ship.world().create(name, &ship);
    auto& sr = o.addComponent<host::SpriteRenderer>();
    sr.sprite = sprite;
    sr.sortingOrder = SHIP_ORDER;
    // Each image gets a material of its own, so a change to one image's material does not show on
    // the others.
    sr.sharedMaterial = std::make_shared<host::Material>();
    sr.sharedMaterial->lit = true;
    return o;
}

void buildShip(host::GameObject& root, const std::vector<host::Sprite>& frames)
{
    root.setLayer(layers::SHIP);
    root.setTag("Player");
    root.addComponent<host::physics::Rigidbody2D>();
    auto& hull = root.addComponent<host::physics::CapsuleCollider2D>();
    hull.setDirection(host::physics::CapsuleCollider2D::Direction::Horizontal);
    hull.setSize(HULL);
    auto& crash = root.addComponent<host::audio::SoundSource>("Sounds/Crash");

    auto& ship = root.addComponent<Ship>();
    ship.stepAnimMultip = ROLL_IMAGE_RATE;
    ship.audioShipHit = &crash.source;
    // The roll images stay active here, unlike the relaxed and grounded ones, which are switched
    // off below.
    for (std::size_t i = 0; i < Ship::IMAGE_COUNT; ++i) ship.shipImages[i] = &image(root, "Ship" + std::to_string(i), frames.at(i));
    ship.ShipRelax = &image(root, "ShipRelax", frames.at(RELAX_FRAME));
    ship.ShipGrounded = &image(root, "ShipGrounded", frames.at(GROUNDED_FRAME));
    // Only the upright images outside the roll set pulse on their own.
    for (host::GameObject* o : {ship.ShipRelax, ship.ShipGrounded}) {
        o->addComponent<ShipTint>();
        o->setActive(false);
    }
    // The hook is attached at y = -5.5, the middle of the hull's lower edge.
    buildShipHook(root, ship, {0, -HULL.y / 2});
}

} // namespace

std::vector<host::Sprite> shipImages(const data::Pilot& pilot)
{
    auto frames = host::loadSheet(pilot.ship(), FRAME_W, FRAME_H, ART_PIXELS_PER_UNIT);
    // A short or missing sheet is padded with empty sprites to nine entries, so the relaxed and
    // grounded frames can be fetched with at() without throwing.
    if (frames.size() < GROUNDED_FRAME + 1) frames.resize(GROUNDED_FRAME + 1);
    return frames;
}

const std::vector<host::Template>& shipTemplates()
{
    // A function-local static: the sheets are loaded once, and later calls return the same list.
    static const std::vector<host::Template> ships = [] {
        std::vector<host::Template> out;
        for (const data::Pilot& pilot : data::PILOTS) {
            auto frames = shipImages(pilot);
            // The frames are captured by copy because the template runs long after this loop's
            // variable is gone.
            out.push_back({"Ship" + std::string(pilot.art), [frames](host::GameObject& root) { buildShip(root, frames); }});
        }
        return out;
    }();
    return ships;
}

} // namespace scenes
