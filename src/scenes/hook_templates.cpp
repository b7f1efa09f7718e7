#include "scenes/hook_templates.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "common/layers.hpp"
#include "host/audio/sound_source.hpp"
#include "host/physics/body.hpp"
#include "host/physics/collider.hpp"
#include "host/physics/joint.hpp"
#include "host/physics/layers.hpp"
#include "host/physics/world.hpp"
#include "host/render/sprite.hpp"
#include "host/render/sprite_renderer.hpp"
#include "scenes/population_templates.hpp"
#include "scenes/level_layers.hpp"
#include "ship/lying_hook.hpp"
#include "ship/ship_hook.hpp"
#include "ship/ship.hpp"

namespace scenes {

namespace {

constexpr float ART_PIXELS_PER_UNIT = 2;

// Layers of the hook's own pieces, which no rule tests by number.

// The lying hook: 8 x 5 units, heavy so that its press to the ground keeps it there.
constexpr host::Vec2 LYING_SIZE{8, 5};
constexpr host::Vec2 BOTTOM_CENTRE{0.5f, 0};
constexpr float LYING_MASS = 5;
constexpr int LYING_ORDER = 4;

// The chain: a ring at the top hinged to the hull, links 3 units long, the head at the end.
// At rest the head hangs about 30 units below the ship, short of its snap-back distance.
constexpr int LINK_COUNT = 7;
constexpr float LINK_LENGTH = 3, RING_SIZE = 3;
constexpr float LINK_MASS = 0.03f, HEAD_MASS = 0.2f;
constexpr float HOOK_DRAG = 0.3f;
constexpr float LINK_RADIUS = 1.2f;
// The head's images are 8 x 8 units hanging from the ring they are pinned at.
constexpr int HEAD_FRAME = 16;
constexpr host::Vec2 TOP_CENTRE{0.5f, 1};
constexpr host::Vec2 HEAD_CATCH_CENTRE{0, -4.5f};
constexpr float HEAD_CATCH_RADIUS = 3.5f;
constexpr int CHAIN_ORDER = 18, HEAD_ORDER = 19;

struct HookArt {
    host::Sprite lying, ring, link;
    std::vector<host::Sprite> head;
};

const HookArt& art()
{
    static const HookArt a = [] {
        HookArt out{host::loadSprite("Sprites/Hook/LyingHook", ART_PIXELS_PER_UNIT, BOTTOM_CENTRE),
                    host::loadSprite("Sprites/Hook/LimitPiece", ART_PIXELS_PER_UNIT),
                    host::loadSprite("Sprites/Hook/ChainLink", ART_PIXELS_PER_UNIT),
                    host::loadSheet("Sprites/Hook/HookHead", HEAD_FRAME, HEAD_FRAME, ART_PIXELS_PER_UNIT, TOP_CENTRE)};
        out.head.resize(ShipHook::IMAGE_COUNT);
        return out;
    }();
    return a;
}

void draw(host::GameObject& o, const host::Sprite& sprite, int order)
{
    auto& sr = o.addComponent<host::SpriteRenderer>();
    sr.sprite = sprite;
    sr.sortingOrder = order;
}

host::physics::Rigidbody2D& hangingBody(host::GameObject& o, float mass)
{
    auto& body = o.addComponent<host::physics::Rigidbody2D>();
    body.setMass(mass);
    body.setLinearDrag(HOOK_DRAG);
    return body;
}

// Pinned at its own `anchor` to the point `onOther` of the piece above.
void hinge(host::GameObject& o, host::physics::Rigidbody2D& above, host::Vec2 anchor, host::Vec2 onOther)
{
    auto& joint = o.addComponent<host::physics::HingeJoint2D>();
    joint.setConnectedBody(&above);
    joint.setAnchor(anchor);
    // explicit: the chain is gathered in one point whenever it is shown
    joint.setAutoConfigureConnectedAnchor(false);
    joint.setConnectedAnchor(onOther);
}

host::GameObject& chainPiece(host::GameObject& whole, const std::string& name, const char* tag, const host::Sprite& sprite,
                             float y)
{
    host::GameObject& o = whole.world().create(name, &whole);
    o.setTag(tag);
    o.setLayer(CHAIN_LAYER);
    o.transform().setLocalPosition({0, y, 0});
    draw(o, sprite, CHAIN_ORDER);
    hangingBody(o, LINK_MASS);
    o.addComponent<host::physics::CircleCollider2D>().setRadius(LINK_RADIUS);
    return o;
}

void buildHead(host::GameObject& head, host::physics::Rigidbody2D& above, float y)
{
    head.setTag("TagHooker");
    head.setLayer(layers::HOOK_HEAD);
    head.transform().setLocalPosition({0, y, 0});
    auto& body = hangingBody(head, HEAD_MASS);
    hinge(head, above, {}, {0, -LINK_LENGTH / 2});
    auto& circle = head.addComponent<host::physics::CircleCollider2D>();
    circle.setRadius(HEAD_CATCH_RADIUS);
    circle.setOffset(HEAD_CATCH_CENTRE);
    head.addComponent<host::audio::SoundSource>("Sounds/HookGrab");
    auto& h = head.addComponent<ShipHook>();
    h.rb2d = &body;
    for (std::size_t i = 0; i < ShipHook::IMAGE_COUNT; ++i) {
        host::GameObject& image = head.world().create("Grapin" + std::to_string(i), &head);
        draw(image, art().head[i], HEAD_ORDER);
        image.setActive(i == ShipHook::UPRIGHT_IMAGE);
        h.Grapin[i] = &image;
    }
}

} // namespace

const host::Template& hookInLevelTemplate()
{
    static const host::Template t{"prefabHookInLevel", [](host::GameObject& root) {
                                      root.setTag(LyingHook::TAG);
                                      root.setLayer(LYING_HOOK_LAYER);
                                      draw(root, art().lying, LYING_ORDER);
                                      auto& body = root.addComponent<host::physics::Rigidbody2D>();
                                      body.setMass(LYING_MASS);
                                      auto& pickUp = root.addComponent<host::physics::BoxCollider2D>();
                                      pickUp.setTrigger(true);
                                      pickUp.setSize(LYING_SIZE);
                                      pickUp.setOffset({0, LYING_SIZE.y / 2});
                                      host::GameObject& foot = root.world().create("Foot", &root);
                                      foot.setLayer(HOOK_FOOT_LAYER);
                                      auto& box = foot.addComponent<host::physics::BoxCollider2D>();
                                      box.setSize(LYING_SIZE);
                                      box.setOffset({0, LYING_SIZE.y / 2});
                                      root.addComponent<LyingHook>();
                                  }};
    return t;
}

void buildShipHook(host::GameObject& ship, Ship& controller, host::Vec2 hullBottom)
{
    auto* hull = ship.getComponent<host::physics::Rigidbody2D>();
    host::GameObject& whole = ship.world().create("GOWholeHook", &ship);
    // hidden from the start, so that nothing of it wakes (nor sounds) before it is collected
    whole.setActive(false);
    whole.transform().setLocalPosition({hullBottom.x, hullBottom.y, 0});
    host::GameObject& ring = chainPiece(whole, "LimitChain", "TagLimitChain", art().ring, 0);
    hinge(ring, *hull, {}, hullBottom);
    host::physics::Rigidbody2D* above = ring.getComponent<host::physics::Rigidbody2D>();
    float bottom = -RING_SIZE / 2; // of the piece above, in the whole hook's space
    for (int i = 0; i < LINK_COUNT; ++i) {
        const float y = bottom - LINK_LENGTH / 2;
        host::GameObject& link = chainPiece(whole, "Chain" + std::to_string(i), ShipHook::CHAIN_TAG, art().link, y);
        hinge(link, *above, {0, LINK_LENGTH / 2}, {0, i == 0 ? -RING_SIZE / 2 : -LINK_LENGTH / 2});
        above = link.getComponent<host::physics::Rigidbody2D>();
        bottom = y - LINK_LENGTH / 2;
    }
    controller.GOWholeHook = &whole;
    controller.GOHooker = &ship.world().create("GOHooker", &whole);
    buildHead(*controller.GOHooker, *above, bottom);
}

} // namespace scenes
