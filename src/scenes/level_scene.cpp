/*
 * Builds a level's world object by object and hands the level controller pointers to what it will
 * work with. buildLevelScene sets the order: the collision rules, then the camera that the sky,
 * the timer and the tutorial are given, then the controller, whose fields the later helpers fill.
 * Templates are matched to the controller's fields by name. The interface and the fader have
 * canvases of their own, so their sorting orders decide which covers the other. The helpers keep
 * no state; it lives in the components they add.
 */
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
#include "level/level_counts.hpp"
#include "level/hud_clearance.hpp"
#include "ui/caption_timer.hpp"
#include "host/core/log.hpp"

namespace scenes {

namespace {

using namespace scenes::ui;

// The view: 240 units across at the 0.5625 screen the game is made for.
constexpr float VIEW_WIDTH = 240;
// Half the view's height, as an orthographic camera wants it: 240 / 0.5625 is 426.7 units high, so
// this is 213.3. Against a canvas 2560 high, one world unit is then 6 canvas units.
constexpr float ORTHO_SIZE = VIEW_WIDTH / 0.5625f / 2;
constexpr float CAMERA_Z = -10;
// With the camera this low the view ends at -280 - 213.3 = -493.3, so 13.3 units below the
// characters' limit of -480 still show. The upper end mirrors it at 280.
constexpr float CAMERA_LOWEST = -280;
const host::Color SKY_CLEAR{0.05f, 0.06f, 0.1f, 1};

// Where characters and coins may go, and where the ship may fly.
constexpr host::Vec3 LIMIT_DOWN_LEFT{-114, -480, 0}, LIMIT_TOP_RIGHT{114, 480, 0};
// The ship's range is 12 units narrower on each side than the characters', starts 20 lower and
// ends 40 lower.
constexpr host::Vec3 SHIP_DOWN_LEFT{-102, -500, 0}, SHIP_UP_RIGHT{102, 440, 0};
// Centred at 126 and 12 wide, a wall has its inner face at 120, right at the edge of the 240 wide
// view. Its height covers -600 to 600, past both ends of the ship's range.
constexpr float WALL_X = 126, WALL_WIDTH = 12, WALL_HEIGHT = 1200;

// The timer rides with the camera: big over the start card while "Ready!" counts in, then
// small in the top-left corner, above the playfield.
constexpr host::Vec3 TIMER_READY_PLACE{0, 150, -CAMERA_Z};
// In the camera's space: 3 units in from the left edge at -120 and 2.3 below the top at 213.3. The
// depth of 10 cancels the camera's -10, so the text lands at world depth 0.
constexpr host::Vec3 TIMER_PLAY_PLACE{-117, 211, -CAMERA_Z};
constexpr float TIMER_CHARACTER_SIZE = 4;
constexpr int TIMER_ORDER = 100;

// Far, near and close, in that order. The ground draws at 0, so these stay behind it, and the gap
// between the first two leaves room for the clouds.
constexpr int BACKGROUND_ORDER[] = {-30, -20, -10};
// Clouds drift over the far layer, under the nearer ones: a slow vertical scroll of a tile.
constexpr int SKY_ORDER = -25;
constexpr float SKY_SCROLL_SPEED = 0.01f; // pictures per second
// The fader must keep the higher order, or the texts and buttons would show through a fade.
constexpr int INTERFACE_ORDER = 10, FADER_ORDER = 20;

// Canvas reference units (1440 x 2560).
constexpr int MISSION_FONT = 64, DIALOG_FONT = 48, GOAL_FONT = 54, COUNT_FONT = 46;
// The start card hangs under the timer's "Ready!": the level's name, then its mission.
constexpr float CARD_TOP = 520, CARD_WIDTH = 1240, NAME_HEIGHT = 100, GOAL_TOP = 130, GOAL_HEIGHT = 280;
// Read while "Ready!" counts in, gone a moment into the flight.
constexpr float CARD_HOLD_SECONDS = 2.5f, CARD_FADE_SECONDS = 0.5f;
// The pilot's caption: a few seconds at the start, then out of the way.
constexpr float CAPTION_HOLD_SECONDS = 5, CAPTION_FADE_SECONDS = 1;
// The counts of what is left, in the top band between the timer and the pause button.
constexpr float COUNTS_LEFT = 340, COUNTS_TOP = 40, COUNT_HEIGHT = 88, COUNT_GAP = 10;
// A slot is three pads, the icon and the number: 3 * 8 + 64 + 64 = 152, or 200 for the seats. Five
// slots with their gaps take 4 * 152 + 200 + 40 = 848, so from 340 they end at 1188, short of the
// pause button's left edge at 1220.
constexpr float ICON_SIZE = 64, COUNT_PAD = 8, NUMBER_WIDTH = 64, SEATS_WIDTH = 112;
// What stands over the playfield steps out of the way while something to see is under it.
constexpr float HUD_SEE_THROUGH = 0, HUD_FADE_SPEED = 4;
constexpr int ICON_PIXELS = 12;
const host::Color COUNT_WHITE{1, 1, 1, 1}, COUNT_DONE{0.45f, 1, 0.45f, 1}, CARD_TITLE{1, 0.9176f, 0, 1};
// The level's texts stand on dark plates: sky, cloud, night or ground behind them, they read.
const host::Color TEXT_PLATE{0, 0, 0, 0.65f};
constexpr host::Vec2 PAUSE_BUTTON_SIZE{180, 180};

// A bare named object at a place. The limits are nothing more than this and no pointer to them is
// kept here, so their names must not change lightly; the walls and the light add components to
// theirs.
host::GameObject& marker(host::World& w, const char* name, host::Vec3 at)
{
    host::GameObject& o = w.create(name);
    o.transform().setPosition(at);
    return o;
}

// Has to run before the sky, the screen effects, the timer and the tutorial, which are all given
// this camera.
host::Camera& camera(host::World& w)
{
    host::GameObject& o = w.create("Main Camera");
    o.setTag(host::Camera::mainTag);
    o.transform().setPosition({0, CAMERA_LOWEST, CAMERA_Z});
    auto& cam = o.addComponent<host::Camera>();
    cam.orthographicSize = ORTHO_SIZE;
    cam.backgroundColor = SKY_CLEAR;
    auto& follow = o.addComponent<FollowCamera>();
    // The same depth as the starting position, so that following and starting agree on how far the
    // camera stands from the scene.
    follow.offset = {0, 0, CAMERA_Z};
    follow.minCamY = CAMERA_LOWEST;
    follow.maxCamY = -CAMERA_LOWEST;
    o.addComponent<ScreenFitter>();
    auto& shake = o.addComponent<CameraShake>();
    // The shake holds a plain pointer into the sound component beside it, so that component must
    // not be removed while the shake stays.
    shake.audioShake = &o.addComponent<host::audio::SoundSource>("Sounds/Rumble").source;
    return cam;
}

// Sets the drawing order and the distance but no picture: the renderer's sprite is still empty
// when the object is handed to the controller.
host::GameObject& backgroundLayer(host::World& w, const char* name, BackdropDistance depth, int order)
{
    host::GameObject& o = w.create(name);
    o.addComponent<host::SpriteRenderer>().sortingOrder = order;
    o.addComponent<FullscreenSprite>().dist = depth;
    return o;
}

// The clouds have a canvas of their own because their order must fall between two background
// layers, far from the interface's.
void sky(host::World& w, host::Camera& cam)
{
    host::GameObject& canvas = w.create("CanvasSky");
    auto& c = canvas.addComponent<host::Canvas>();
    c.worldCamera = &cam;
    c.sortingOrder = SKY_ORDER;
    host::GameObject& clouds = w.create("Sky", &canvas);
    auto& r = host::rectOf(clouds);
    // Anchors at opposite corners with no extra size make the picture fill its canvas, whatever
    // the screen's shape.
    r.setAnchorMin({0, 0});
    r.setAnchorMax({1, 1});
    r.setSizeDelta({0, 0});
    auto& image = clouds.addComponent<host::Image>();
    image.sprite = host::loadSprite("Sprites/Sky/Clouds");
    // A scroll runs past the picture's edge, where repeating brings in the other side instead of a
    // smeared border. The test matters because a missing picture has no texture to set.
    if (image.sprite) image.sprite.texture->wrapMode = host::WrapMode::Repeat;
    // A material of this image's own, so that changes made to it while scrolling do not reach
    // other images.
    image.material = std::make_shared<host::Material>();
    image.raycastTarget = false;
    clouds.addComponent<SkyScroll>().animSpeed = SKY_SCROLL_SPEED;
}

void walls(host::World& w)
{
    // The side is both the sign of the position and the choice of name: -1 gives WallLeft at -126,
    // covering -132 to -120.
    for (float side : {-1.0f, 1.0f}) {
        host::GameObject& wall = marker(w, side < 0 ? "WallLeft" : "WallRight", {side * WALL_X, 0, 0});
        wall.setTag("TagWallPlayer");
        wall.setLayer(layers::WALLS);
        wall.addComponent<host::physics::BoxCollider2D>().setSize({WALL_WIDTH, WALL_HEIGHT});
    }
}

// `line` shows each time its words change, then fades with everything under `o`.
void fadesAfter(host::GameObject& o, host::Text& line, float hold, float fade)
{
    // The group sits on `o`, while `line` may be a text below it, as on the start card, or a text
    // on `o` itself, as with the pilot's caption.
    auto& timer = o.addComponent<CaptionTimer>();
    timer.caption = &line;
    timer.group = &o.addComponent<host::CanvasGroup>();
    timer.holdSeconds = hold;
    timer.fadeSeconds = fade;
}

// The name takes the card's first 100 units and the mission 130 to 410, which leaves 30 between
// them. The timer's ready place is 63.3 world units below the top, about 380 canvas units, so a
// card starting at 520 clears it.
void startCard(host::World& w, host::GameObject& parent, LevelController& e)
{
    host::GameObject& card = w.create("grStartCard", &parent);
    placed(card, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {CARD_WIDTH, GOAL_TOP + GOAL_HEIGHT}, {0, -CARD_TOP});
    auto& name = text(w, "txtTextDynMission", card, MISSION_FONT, host::TextAnchor::UpperCenter, CARD_TITLE);
    placed(name.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, NAME_HEIGHT});
    name.plate.color = TEXT_PLATE;
    e.textDynamicMissionText = &name;
    auto& goal = text(w, "txtStartMission", card, GOAL_FONT, host::TextAnchor::UpperCenter);
    placed(goal.gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, GOAL_HEIGHT}, {0, -GOAL_TOP});
    goal.plate.color = TEXT_PLATE;
    e.txtStartMission = &goal;
    // The mission is the line being timed, so new words in the name alone do not bring the card
    // back.
    fadesAfter(card, goal, CARD_HOLD_SECONDS, CARD_FADE_SECONDS);
}

// Fills `clearance` as well as the row, so the caller must have added that component first. The
// names and the icons in the sheet follow the order of LevelCounts' kinds; a new kind needs an
// entry in both.
LevelCounts& counts(host::World& w, host::GameObject& parent, HudClearance& clearance)
{
    host::GameObject& row = w.create("grCounts", &parent);
    placed(row, {0, 1}, {0, 1}, {0, 1}, {0, COUNT_HEIGHT}, {COUNTS_LEFT, -COUNTS_TOP});
    auto& c = row.addComponent<LevelCounts>();
    c.slotGap = COUNT_GAP;
    c.countColor = COUNT_WHITE;
    c.doneColor = COUNT_DONE;
    const std::vector<host::Sprite> icons = host::loadSheet("Sprites/Hud/Counts", ICON_PIXELS, ICON_PIXELS);
    static constexpr const char* NAMES[LevelCounts::KIND_COUNT] = {"countWaiting", "countOnBoard", "countAnimals", "countScrews",
                                                                   "countZombies"};
    for (int k = 0; k < LevelCounts::KIND_COUNT; ++k) {
        const float numberWidth = k == LevelCounts::OnBoard ? SEATS_WIDTH : NUMBER_WIDTH;
        host::Image& slot = image(w, NAMES[k], row, {}, TEXT_PLATE);
        slot.raycastTarget = false;
        placed(slot.gameObject(), {0, 1}, {0, 1}, {0, 1}, {3 * COUNT_PAD + ICON_SIZE + numberWidth, COUNT_HEIGHT});
        const auto at = static_cast<std::size_t>(k);
        // A sheet with too few frames gives an empty sprite rather than a read past its end.
        host::Image& icon = image(w, "icon", slot.gameObject(), at < icons.size() ? icons[at] : host::Sprite{});
        icon.raycastTarget = false;
        placed(icon.gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {ICON_SIZE, ICON_SIZE}, {COUNT_PAD, 0});
        host::Text& number = text(w, "number", slot.gameObject(), COUNT_FONT, host::TextAnchor::MiddleLeft);
        placed(number.gameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {numberWidth, 0}, {2 * COUNT_PAD + ICON_SIZE, 0});
        c.slots[at] = {&slot.gameObject(), &number};
        // One group for each slot, so that a slot with something under it can fade while its
        // neighbours stay.
        clearance.panels.push_back(&slot.gameObject().addComponent<host::CanvasGroup>());
    }
    return c;
}

// The pause overlay is built on the canvas and not under HUDinGame; otherwise it would fade out
// together with the interface it replaces.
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

    startCard(w, inGame, e);
    auto& dialog = text(w, "textDialog", inGame, DIALOG_FONT, host::TextAnchor::LowerCenter);
    // Stretched between the left and right edges, so the -80 is taken off the parent's width: 1440
    // leaves 1360, with 40 free on either side.
    placed(dialog.gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {-80, 300}, {0, 60});
    dialog.plate.color = TEXT_PLATE;
    e.textDialog = &dialog;
    fadesAfter(dialog.gameObject(), dialog, CAPTION_HOLD_SECONDS, CAPTION_FADE_SECONDS);
    auto& clearance = inGame.addComponent<HudClearance>();
    clearance.seeThrough = HUD_SEE_THROUGH;
    clearance.fadeSpeed = HUD_FADE_SPEED;
    e.counts = &counts(w, inGame, clearance);
    // The button refers to the controller itself, so the controller has to live as long as the
    // button can be pressed.
    host::Button& pause = button(w, "btPause", inGame, host::loadSprite("Sprites/Pause/BtPause"), [&e] { e.pauseButton(); });
    placed(pause.gameObject(), {1, 1}, {1, 1}, {1, 1}, PAUSE_BUTTON_SIZE, {-40, -40});
    clearance.panels.push_back(&pause.gameObject().addComponent<host::CanvasGroup>());

    buildPauseOverlay(w, canvas, e);
    // Tested after the overlay is built, since that call receives the controller too. With no hud
    // there is nothing to take the group.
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
    // The image covers the whole screen; as a touch target it would keep presses from the buttons
    // beneath it.
    fade.addComponent<host::Image>().raycastTarget = false;
    fade.addComponent<LevelFade>();
    e.GOFadeIn = &fade;
}

// Every template the scene offers, found by the field name the controller gives it.
void templatesOf(LevelController& e)
{
    // Holds pointers, not copies, and the controller's fields receive those same pointers. The
    // templates must therefore outlive the level; the list itself may go when this returns.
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
        // The names must match exactly: the piece made as "Full1" is offered as
        // "prefabGroundFull1". If two templates shared a name, the one pushed first would win.
        auto found = std::find_if(offered.begin(), offered.end(), [&](const host::Template* t) { return t->name == f.name; });
        // A missing template is logged and its field left as it was; the rest of the table is
        // still filled.
        if (found == offered.end()) host::logError("The level scene has no template \"" + std::string(f.name) + "\"");
        else e.*f.field = *found;
    }
    // The controller keeps pointers to the list's own elements, in the list's order, so the list
    // must not be resized or reordered afterwards.
    for (const host::Template& ship : shipTemplates()) e.playerTemplate.push_back(&ship);
}

} // namespace

void buildLevelScene(host::World& w)
{
    // Done before any collider exists, so nothing is created under other collision rules. A world
    // without physics skips it.
    if (auto* physics = host::physics::PhysicsWorld::of(w)) setLevelCollisions(*physics);
    host::Camera& cam = camera(w);
    sky(w, cam);
    addScreenEffects(w, cam);

    marker(w, "LevelDirectionalLight", {}).addComponent<host::Light>();
    marker(w, "LimitDownLeft", LIMIT_DOWN_LEFT);
    marker(w, "LimitTopRight", LIMIT_TOP_RIGHT);
    marker(w, "LimitDownLeftShip", SHIP_DOWN_LEFT);
    marker(w, "LimitUpRightShip", SHIP_UP_RIGHT);
    // The same corner under a second name; the two must be moved together.
    marker(w, "LimitTopRightShip", SHIP_UP_RIGHT);
    walls(w);

    host::GameObject& controller = w.create("engine");
    LevelController& e = controller.addComponent<LevelController>();
    templatesOf(e);
    buildFluidField(w, e);
    e.farBackdrop = &backgroundLayer(w, "BkgFAR", BackdropDistance::FAR, BACKGROUND_ORDER[0]);
    e.nearBackdrop = &backgroundLayer(w, "BkgNEAR", BackdropDistance::NEAR, BACKGROUND_ORDER[1]);
    e.closeBackdrop = &backgroundLayer(w, "BkgCLOSE", BackdropDistance::CLOSE, BACKGROUND_ORDER[2]);

    // As the camera's child it keeps its place on the screen while the camera moves, and its
    // positions are in the camera's space.
    host::GameObject& timer = w.create("textTime2", &cam.gameObject());
    e.timerReadyPlace = {TIMER_READY_PLACE, host::TextAnchor::MiddleCenter};
    e.timerPlayPlace = {TIMER_PLAY_PLACE, host::TextAnchor::UpperLeft};
    timer.transform().setLocalPosition(TIMER_READY_PLACE);
    auto& time = timer.addComponent<host::WorldText>();
    time.characterSize = TIMER_CHARACTER_SIZE;
    time.sortingOrder = TIMER_ORDER;
    time.plate.color = TEXT_PLATE;
    e.textTime2 = &time;

    interfaceOf(w, e);
    // The timer is a text in the world, outside the interface's canvas, so the clearance made in
    // interfaceOf cannot have it as one of its panels and gets it here, with the plate's full
    // opacity of 0.65.
    if (auto* clearance = w.findComponent<HudClearance>()) {
        clearance->timer = &time;
        clearance->timerPlateAlpha = TEXT_PLATE.a;
    }
    e.tTuto = &buildTutorialOverlay(w, &cam);
    fader(w, e);

    e.audioMusic = &sound(w, controller, "audioMusic", "", host::audio::Group::Music);
    e.audioEngine = &sound(w, controller, "audioEngine", "Sounds/EngineHum", host::audio::Group::Effects);
    // The hum runs from the start at volume 0, so making it heard takes no more than raising the
    // volume.
    e.audioEngine->setLoop(true);
    e.audioEngine->setVolume(0);
    e.audioEngine->play();
    e.audioBronzeMedalForEndLevel = &sound(w, controller, "audioBronzeMedalForEndLevel", "Sounds/Medal", host::audio::Group::Effects);
    // Heard over the pause, which silences the world's effects.
    e.selectButtonSound = &sound(w, controller, "audioBtSelect", "Sounds/ButtonSelect", host::audio::Group::Interface);
    e.cancelButtonSound = &sound(w, controller, "audioBtCancel", "Sounds/ButtonCancel", host::audio::Group::Interface);
    e.audioHit = &sound(w, controller, "audioHit", "Sounds/RuzuHit", host::audio::Group::Interface);
    // One voice for each pilot, in the order of data::PILOTS, so a pilot's index there is also the
    // index here. The objects share one name and cannot be told apart by it.
    for (const data::Pilot& pilot : data::PILOTS)
        e.audioSelectPilot.push_back(&sound(w, controller, "audioSelectPerso", pilot.voice(), host::audio::Group::Interface));
}

} // namespace scenes
