#include "scenes/level_scene.hpp"

#include "data/pilot.hpp"
#include "host/audio/sound_source.hpp"
#include "host/physics/collider.hpp"
#include "host/physics/world.hpp"
#include "host/render/camera.hpp"
#include "host/render/light.hpp"
#include "host/render/material.hpp"
#include "host/render/sprite.hpp"
#include "host/render/texture.hpp"
#include "host/render/sprite_renderer.hpp"
#include "host/ui/button.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/group.hpp"
#include "host/ui/image.hpp"
#include "host/ui/rect.hpp"
#include "host/ui/text.hpp"
#include "host/ui/world_text.hpp"
#include "level/screen_fitter.hpp"
#include "level/camera_shake.hpp"
#include "level/level_fade.hpp"
#include "level/follow_camera.hpp"
#include "level/fullscreen_sprite.hpp"
#include "level/sky_scroll.hpp"
#include "level/level_controller.hpp"
#include "scenes/fluid_field_builder.hpp"
#include "scenes/character_templates.hpp"
#include "scenes/ground_templates.hpp"
#include "scenes/hook_templates.hpp"
#include "scenes/population_templates.hpp"
#include "common/layers.hpp"
#include "scenes/ship_templates.hpp"
#include "scenes/pause_overlay_builder.hpp"
#include "scenes/screen_effects.hpp"
#include "scenes/tutorial_overlay.hpp"
#include "scenes/level_layers.hpp"
#include "scenes/ui_build.hpp"
#include "level/pause_overlay.hpp"
#include "host/core/log.hpp"

namespace scenes {

namespace {

using namespace scenes::ui;

// The view: 240 units across at the 0.5625 screen the game is made for.
constexpr float VIEW_WIDTH = 240;
constexpr float ORTHO_SIZE = VIEW_WIDTH / 0.5625f / 2;
constexpr float CAMERA_Z = -10;
constexpr float CAMERA_LOWEST = -280;
const host::Color SKY_CLEAR{0.05f, 0.06f, 0.1f, 1};

// Where characters and coins may go, and where the ship may fly.
constexpr host::Vec3 LIMIT_DOWN_LEFT{-114, -480, 0}, LIMIT_TOP_RIGHT{114, 480, 0};
constexpr host::Vec3 SHIP_DOWN_LEFT{-102, -500, 0}, SHIP_UP_RIGHT{102, 440, 0};
constexpr float WALL_X = 126, WALL_WIDTH = 12, WALL_HEIGHT = 1200;

// The timer rides with the camera, near the top of the view.
constexpr host::Vec3 TIMER_PLACE{0, 150, -CAMERA_Z};
constexpr float TIMER_CHARACTER_SIZE = 6;
constexpr int TIMER_ORDER = 100;

constexpr int BACKGROUND_ORDER[] = {-30, -20, -10};
// Clouds drift over the far layer, under the nearer ones: a slow vertical scroll of a tile.
constexpr int SKY_ORDER = -25;
constexpr float SKY_SCROLL_SPEED = 0.01f; // pictures per second
constexpr int INTERFACE_ORDER = 10, FADER_ORDER = 20;

// Canvas reference units (1440 x 2560).
constexpr int MISSION_FONT = 64, DIALOG_FONT = 48;
// The level's texts stand on dark plates: sky, cloud, night or ground behind them, they read.
const host::Color TEXT_PLATE{0, 0, 0, 0.65f};
constexpr host::Vec2 PAUSE_BUTTON_SIZE{180, 180};

host::GameObject& marker(host::World& w, const char* name, host::Vec3 at)
{
    host::GameObject& o = w.create(name);
    o.transform().setPosition(at);
    return o;
}

host::Camera& camera(host::World& w)
{
    host::GameObject& o = w.create("Main Camera");
    o.setTag(host::Camera::mainTag);
    o.transform().setPosition({0, CAMERA_LOWEST, CAMERA_Z});
    auto& cam = o.addComponent<host::Camera>();
    cam.orthographicSize = ORTHO_SIZE;
    cam.backgroundColor = SKY_CLEAR;
    auto& follow = o.addComponent<FollowCamera>();
    follow.offset = {0, 0, CAMERA_Z};
    follow.minCamY = CAMERA_LOWEST;
    follow.maxCamY = -CAMERA_LOWEST;
    o.addComponent<ScreenFitter>();
    auto& shake = o.addComponent<CameraShake>();
    shake.audioShake = &o.addComponent<host::audio::SoundSource>("Sounds/Rumble").source;
    return cam;
}

host::GameObject& backgroundLayer(host::World& w, const char* name, BackdropDistance depth, int order)
{
    host::GameObject& o = w.create(name);
    o.addComponent<host::SpriteRenderer>().sortingOrder = order;
    o.addComponent<FullscreenSprite>().dist = depth;
    return o;
}

void sky(host::World& w, host::Camera& cam)
{
    host::GameObject& canvas = w.create("CanvasSky");
    auto& c = canvas.addComponent<host::Canvas>();
    c.worldCamera = &cam;
    c.sortingOrder = SKY_ORDER;
    host::GameObject& clouds = w.create("Sky", &canvas);
    auto& r = host::rectOf(clouds);
    r.setAnchorMin({0, 0});
    r.setAnchorMax({1, 1});
    r.setSizeDelta({0, 0});
    auto& image = clouds.addComponent<host::Image>();
    image.sprite = host::loadSprite("Sprites/Sky/Clouds");
    if (image.sprite) image.sprite.texture->wrapMode = host::WrapMode::Repeat;
    image.material = std::make_shared<host::Material>();
    image.raycastTarget = false;
    clouds.addComponent<SkyScroll>().animSpeed = SKY_SCROLL_SPEED;
}

void walls(host::World& w)
{
    for (float side : {-1.0f, 1.0f}) {
        host::GameObject& wall = marker(w, side < 0 ? "WallLeft" : "WallRight", {side * WALL_X, 0, 0});
        wall.setTag("TagWallPlayer");
        wall.setLayer(layers::WALLS);
        wall.addComponent<host::physics::BoxCollider2D>().setSize({WALL_WIDTH, WALL_HEIGHT});
    }
}

void interfaceOf(host::World& w, LevelController& e)
{
    host::GameObject& canvas = w.create("CanvasLevel");
    canvas.addComponent<host::Canvas>().sortingOrder = INTERFACE_ORDER;
    host::GameObject& uis = w.create("UIs", &canvas);
    stretched(uis);
    e.UIs = &uis;
    e.grCanvasGeneral = &uis.addComponent<host::CanvasGroup>();
    // What the pause overlay fades out while it is up.
    host::GameObject& inGame = w.create("HUDinGame", &uis);
    stretched(inGame);
    auto& inGameGroup = inGame.addComponent<host::CanvasGroup>();

    auto& mission = text(w, "txtTextDynMission", inGame, MISSION_FONT, host::TextAnchor::UpperLeft);
    placed(mission.gameObject(), {0, 1}, {0.8f, 1}, {0, 1}, {0, 160}, {40, -40});
    mission.plate.color = TEXT_PLATE;
    e.textDynamicMissionText = &mission;
    auto& dialog = text(w, "textDialog", inGame, DIALOG_FONT, host::TextAnchor::LowerCenter);
    placed(dialog.gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {-80, 300}, {0, 60});
    dialog.plate.color = TEXT_PLATE;
    e.textDialog = &dialog;
    host::Button& pause = button(w, "btPause", inGame, host::loadSprite("Sprites/Pause/BtPause"), [&e] { e.pauseButton(); });
    placed(pause.gameObject(), {1, 1}, {1, 1}, {1, 1}, PAUSE_BUTTON_SIZE, {-40, -40});

    buildPauseOverlay(w, canvas, e);
    if (e.hud) e.hud->canvasGrHUDinGame = &inGameGroup;
}

void fader(host::World& w, LevelController& e)
{
    host::GameObject& canvas = w.create("CanvasFader");
    canvas.addComponent<host::Canvas>().sortingOrder = FADER_ORDER;
    host::GameObject& screen = w.create("ScreenFader", &canvas);
    placed(screen, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    host::GameObject& fade = w.create("GOFadeIn", &screen);
    placed(fade, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    fade.addComponent<host::Image>().raycastTarget = false;
    fade.addComponent<LevelFade>();
    e.GOFadeIn = &fade;
}

// Every template the scene offers, found by the field name the controller gives it.
void templatesOf(LevelController& e)
{
    std::vector<const host::Template*> offered;
    const GroundTemplates& g = groundTemplates();
    for (const host::Template* t : {&g.Ending1Up, &g.Ending2Up, &g.Ending3Up, &g.Ending1UL, &g.Ending1UR, &g.Ending1DL,
                                    &g.Ending1DR, &g.Full1, &g.Full2, &g.Full3, &g.Middle1, &g.Middle2, &g.Middle3, &g.Left,
                                    &g.Right})
        offered.push_back(t);
    const PopulationTemplates& p = populationTemplates();
    for (const host::Template* t : {&p.CoinGold, &p.CoinSilver, &p.Rock1, &p.Rock2, &p.Rock3}) offered.push_back(t);
    offered.push_back(&hookInLevelTemplate());
    offered.push_back(&characterTemplates().character);
    offered.push_back(&characterTemplates().animal);
    for (const LevelController::TemplateField& f : LevelController::templateTable()) {
        auto found = std::find_if(offered.begin(), offered.end(), [&](const host::Template* t) { return t->name == f.name; });
        if (found == offered.end()) host::logError("The level scene has no template \"" + std::string(f.name) + "\"");
        else e.*f.field = *found;
    }
    for (const host::Template& ship : shipTemplates()) e.playerTemplate.push_back(&ship);
}

} // namespace

void buildLevelScene(host::World& w)
{
    if (auto* physics = host::physics::PhysicsWorld::of(w)) setLevelCollisions(*physics);
    host::Camera& cam = camera(w);
    sky(w, cam);
    addScreenEffects(w, cam);

    marker(w, "LevelDirectionalLight", {}).addComponent<host::Light>();
    marker(w, "LimitDownLeft", LIMIT_DOWN_LEFT);
    marker(w, "LimitTopRight", LIMIT_TOP_RIGHT);
    marker(w, "LimitDownLeftShip", SHIP_DOWN_LEFT);
    marker(w, "LimitUpRightShip", SHIP_UP_RIGHT);
    marker(w, "LimitTopRightShip", SHIP_UP_RIGHT);
    walls(w);

    host::GameObject& controller = w.create("engine");
    LevelController& e = controller.addComponent<LevelController>();
    templatesOf(e);
    buildFluidField(w, e);
    e.farBackdrop = &backgroundLayer(w, "BkgFAR", BackdropDistance::FAR, BACKGROUND_ORDER[0]);
    e.nearBackdrop = &backgroundLayer(w, "BkgNEAR", BackdropDistance::NEAR, BACKGROUND_ORDER[1]);
    e.closeBackdrop = &backgroundLayer(w, "BkgCLOSE", BackdropDistance::CLOSE, BACKGROUND_ORDER[2]);

    host::GameObject& timer = w.create("textTime2", &cam.gameObject());
    timer.transform().setLocalPosition(TIMER_PLACE);
    auto& time = timer.addComponent<host::WorldText>();
    time.characterSize = TIMER_CHARACTER_SIZE;
    time.sortingOrder = TIMER_ORDER;
    time.plate.color = TEXT_PLATE;
    e.textTime2 = &time;

    interfaceOf(w, e);
    e.tTuto = &buildTutorialOverlay(w, &cam);
    fader(w, e);

    e.audioMusic = &sound(w, controller, "audioMusic", "", host::audio::Group::Music);
    e.audioEngine = &sound(w, controller, "audioEngine", "Sounds/EngineHum", host::audio::Group::Effects);
    e.audioEngine->setLoop(true);
    e.audioEngine->setVolume(0);
    e.audioEngine->play();
    e.audioBronzeMedalForEndLevel = &sound(w, controller, "audioBronzeMedalForEndLevel", "Sounds/Medal", host::audio::Group::Effects);
    // Heard over the pause, which silences the world's effects.
    e.selectButtonSound = &sound(w, controller, "audioBtSelect", "Sounds/ButtonSelect", host::audio::Group::Interface);
    e.cancelButtonSound = &sound(w, controller, "audioBtCancel", "Sounds/ButtonCancel", host::audio::Group::Interface);
    e.audioHit = &sound(w, controller, "audioHit", "Sounds/RuzuHit", host::audio::Group::Interface);
    for (const data::Pilot& pilot : data::PILOTS)
        e.audioSelectPilot.push_back(&sound(w, controller, "audioSelectPerso", pilot.voice(), host::audio::Group::Interface));
}

} // namespace scenes
