#include "scenes/ground_templates.hpp"

#include "host/physics/collider.hpp"
#include "host/render/sprite.hpp"
#include "host/render/sprite_renderer.hpp"
#include "population/rock.hpp"
#include "common/layers.hpp"

namespace scenes {

namespace {

// A map cell is 12 x 12.75 units; a piece hangs below and right of its cell's point.
constexpr float CELL_W = 12, CELL_H = 12.75f;
constexpr float ART_PIXELS_PER_UNIT = 2;
constexpr host::Vec2 TOP_LEFT{0, 1};
// A platform is a ledge at the top of its cell.
constexpr float LEDGE_H = 4;
// Characters land where their feet meet a thin strip at the top of the ledge, so they stand
// on its grass.
constexpr float WALK_STRIP_H = 2;
constexpr int GROUND_ORDER = 0;

enum class Shape { Terrain, Ledge };

void walkingSurface(host::GameObject& piece)
{
    host::GameObject& wall = piece.world().create("collWallHuman", &piece);
    wall.setLayer(layers::WALKING_SURFACES);
    auto& rock = wall.addComponent<Rock>();
    rock.isPlatform = true;
    auto& strip = wall.addComponent<host::physics::BoxCollider2D>();
    strip.setTrigger(true);
    strip.setSize({CELL_W, WALK_STRIP_H});
    strip.setOffset({CELL_W / 2, -WALK_STRIP_H / 2});
}

// The picture is loaded once, with the template; every piece shares it.
host::Template piece(const char* name, Shape shape, bool walkable)
{
    host::Sprite sprite = host::loadSprite(std::string("Sprites/Ground/Ground") + name, ART_PIXELS_PER_UNIT, TOP_LEFT);
    return {std::string("prefabGround") + name, [sprite, shape, walkable](host::GameObject& root) {
                root.setLayer(layers::GROUND);
                auto& sr = root.addComponent<host::SpriteRenderer>();
                sr.sprite = sprite;
                sr.sortingOrder = GROUND_ORDER;
                auto& box = root.addComponent<host::physics::BoxCollider2D>();
                float h = shape == Shape::Ledge ? LEDGE_H : CELL_H;
                box.setSize({CELL_W, h});
                box.setOffset({CELL_W / 2, -h / 2});
                if (walkable) walkingSurface(root);
            }};
}

} // namespace

const GroundTemplates& groundTemplates()
{
    static const GroundTemplates t{
        piece("Ending1Up", Shape::Terrain, false), piece("Ending2Up", Shape::Terrain, false),
        piece("Ending3Up", Shape::Terrain, false), piece("Ending1UL", Shape::Terrain, false),
        piece("Ending1UR", Shape::Terrain, false), piece("Ending1DL", Shape::Terrain, false),
        piece("Ending1DR", Shape::Terrain, false), piece("Full1", Shape::Terrain, false),
        piece("Full2", Shape::Terrain, false),     piece("Full3", Shape::Terrain, false),
        piece("Middle1", Shape::Ledge, true),      piece("Middle2", Shape::Ledge, true),
        piece("Middle3", Shape::Ledge, true),      piece("Left", Shape::Ledge, true),
        piece("Right", Shape::Ledge, true),
    };
    return t;
}

} // namespace scenes
