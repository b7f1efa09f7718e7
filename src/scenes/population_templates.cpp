#include "scenes/population_templates.hpp"

#include "scenes/level_layers.hpp"

#include <string>
#include <vector>

#include "host/audio/sound_source.hpp"
#include "host/physics/collider.hpp"
#include "host/physics/layers.hpp"
#include "host/physics/world.hpp"
#include "host/render/sprite.hpp"
#include "host/render/sprite_renderer.hpp"
#include "host/ui/world_text.hpp"
#include "population/rock.hpp"
#include "population/coin.hpp"
#include "population/points_popup.hpp"
#include "common/layers.hpp"

namespace scenes {

namespace {

constexpr float ART_PIXELS_PER_UNIT = 2;

// A rock fills one map cell (12 x 12.75 units), hanging below and right of its cell's
// point as the ground pieces do; its sheet holds the clean image, then the stained one.
constexpr float CELL_W = 12, CELL_H = 12.75f;
constexpr int ROCK_FRAME_W = 24, ROCK_FRAME_H = 26;
constexpr host::Vec2 TOP_LEFT{0, 1};
constexpr int ROCK_ORDER = 1;

// A coin is about 8 x 8 units, centred on its point.
constexpr host::Vec2 COIN_SIZE{8, 8};
constexpr int COIN_ORDER = 5;

// About 8 units tall before its zoom, over everything but the level's own texts.
constexpr float POPUP_CHARACTER_SIZE = 2.5f;
constexpr int POPUP_FONT_SIZE = 32;
constexpr int POPUP_ORDER = 90;
// A pale plate under the figure: black gains and dark red losses read on day and night skies.
const host::Color POPUP_PLATE{1, 1, 1, 0.7f};

void valueFeedback(host::GameObject& root)
{
    auto& text = root.addComponent<host::WorldText>();
    text.fontSize = POPUP_FONT_SIZE;
    text.characterSize = POPUP_CHARACTER_SIZE;
    text.sortingOrder = POPUP_ORDER;
    text.plate.color = POPUP_PLATE;
    root.addComponent<PointsPopup>();
}

host::Template coinTemplate(const char* name, CoinKind type)
{
    host::Sprite sprite = host::loadSprite(std::string("Sprites/Coins/") + name, ART_PIXELS_PER_UNIT);
    return {std::string("prefab") + name, [sprite, type](host::GameObject& root) {
                root.setLayer(COIN_LAYER);
                auto& sr = root.addComponent<host::SpriteRenderer>();
                sr.sprite = sprite;
                sr.sortingOrder = COIN_ORDER;
                auto& capsule = root.addComponent<host::physics::CapsuleCollider2D>();
                capsule.setTrigger(true);
                capsule.setSize(COIN_SIZE);
                auto& blip = root.addComponent<host::audio::SoundSource>("Sounds/Coin");
                auto& c = root.addComponent<Coin>();
                c.type = type;
                c.audioBlip = &blip.source;
                c.valueFeedbackTemplate = &populationTemplates().ValueFeedback;
            }};
}

host::GameObject& rockImage(host::GameObject& rock, const char* name, const host::Sprite& sprite)
{
    host::GameObject& o = rock.world().create(name, &rock);
    auto& sr = o.addComponent<host::SpriteRenderer>();
    sr.sprite = sprite;
    sr.sortingOrder = ROCK_ORDER;
    return o;
}

// Immobile until the level construction says otherwise; the rock's start puts it on its layer.
host::Template rockTemplate(const char* name)
{
    std::vector<host::Sprite> frames =
        host::loadSheet(std::string("Sprites/Rocks/") + name, ROCK_FRAME_W, ROCK_FRAME_H, ART_PIXELS_PER_UNIT, TOP_LEFT);
    frames.resize(2);
    return {std::string("prefab") + name, [frames](host::GameObject& root) {
                root.setLayer(layers::WALKING_SURFACES);
                auto& box = root.addComponent<host::physics::BoxCollider2D>();
                box.setSize({CELL_W, CELL_H});
                box.setOffset({CELL_W / 2, -CELL_H / 2});
                auto& rock = root.addComponent<Rock>();
                rock.normalRock = &rockImage(root, "normalRock", frames[0]);
                rock.bloodyRock = &rockImage(root, "bloodyRock", frames[1]);
            }};
}

} // namespace

const PopulationTemplates& populationTemplates()
{
    static const PopulationTemplates t{
        {"prefabValueFeedback", valueFeedback},
        coinTemplate("CoinGold", CoinKind::GOLD),
        coinTemplate("CoinSilver", CoinKind::SILVER),
        rockTemplate("Rock1"),
        rockTemplate("Rock2"),
        rockTemplate("Rock3"),
    };
    return t;
}

} // namespace scenes
