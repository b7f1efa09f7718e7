#include "scenes/debrief_scene.hpp"

#include <string>

#include "debrief/tally_figure.hpp"
#include "debrief/gauge_float.hpp"
#include "debrief/debrief_controller.hpp"
#include "debrief/medal.hpp"
#include "host/render/camera.hpp"
#include "host/render/particles.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/events.hpp"
#include "host/ui/focus.hpp"
#include "host/ui/group.hpp"
#include "menu/pilot_dialog.hpp"
#include "scenes/ship_choice_panel.hpp"
#include "scenes/ui_build.hpp"
#include "ui/button_flicker.hpp"

namespace scenes {

namespace {

using namespace scenes::ui;
using host::TextAnchor;
using host::Vec2;

// Canvas reference units (1440 x 2560); positions from the canvas centre.
constexpr int MISSION_FONT = 84, LINE_FONT = 60, TOTAL_FONT = 150, SAVED_FONT = 60, THRESHOLD_FONT = 44, TIP_FONT = 64;
constexpr Vec2 MISSION_BOX{1300, 170};
constexpr float MISSION_Y = 1080;
constexpr int TIME_UP_FONT = 72;
constexpr float TIME_UP_Y = 950; // between the level's name and the first line
// The labels' boxes reach from the gauge to the screen's edge, under the points: the longest
// labels need the width, and a line's plate spans the whole row.
constexpr Vec2 LEFT_BOX{1130, 120}, RIGHT_BOX{300, 120};
constexpr float LEFT_X = 115, RIGHT_X = 530, FIRST_LINE_Y = 820, LINE_STEP = 125;
constexpr Vec2 TOTAL_BOX{1040, 230};
constexpr float COLUMN_X = 200; // the centre of everything right of the gauge
constexpr float TOTAL_Y = -290, SAVED_Y = -440;
constexpr int PLAY_MARK_FONT = 52;
constexpr Vec2 PLAY_MARK_BOX{1040, 90};
constexpr float ASSISTED_Y = 1215, NEW_RECORD_Y = -876; // above the level's name; between the medals and the buttons
// The medals centre on x -130, 200 and 530. With widths of 260, 320 and 260 that leaves 40 units
// between neighbours, so a larger middle medal soon needs a larger step.
constexpr float MEDAL_Y = -690, MEDAL_STEP = 330, MEDAL_SIZE = 260, MEDAL_GOLD_SIZE = 320, MEDAL_GOLD_LIFT = 50;
// The same step as the medals, so each exit button stands directly under a medal.
constexpr float BUTTON_Y = -1040, BUTTON_STEP = 330;
constexpr Vec2 BUTTON{220, 220};

// The gauge, on the left fifth where a held touch stirs its figures.
constexpr Vec2 GAUGE_SIZE{200, 1500};
constexpr Vec2 GAUGE_FOOT{150, 420}; // its bottom centre, from the canvas's lower-left
constexpr float FLUID_INSET = 18, FLUID_FOOT = 20;
constexpr float GAUGE_TOP = GAUGE_SIZE.y - FLUID_INSET;
constexpr float GAUGE_START = FLUID_FOOT + (GAUGE_TOP - FLUID_FOOT) * 0.05f;
constexpr Vec2 SURFACE{GAUGE_SIZE.x - 2 * FLUID_INSET, 36};
// A threshold's mark crosses the tube with its figure written on it, clear of the tally lines.
constexpr Vec2 MARK{170, 64};
constexpr float MARK_X = 0;
constexpr Vec2 FIGURE{96, 128}, ANIMAL{130, 160}, SCREW{70, 70};
constexpr float FIGURE_MODERATION = 0.08f;
constexpr float FIGURE_FRAMES_PER_SECOND = 4;

constexpr int MEDAL_FRAME = 24;
// The three runs follow one another in a medal's sheet: cells 0 to 7 spin, 8 to 11 shine, 12 to 15
// answer a touch.
constexpr int SPIN_FRAMES = 8, SHINE_FRAMES = 4, TOUCH_FRAMES = 4;
constexpr float MEDAL_WAIT_BEFORE_SHINE = 0.3f;

// The backdrop behind everything, drawn by the camera: the particles fall in front of it.
constexpr int BACKDROP_ORDER = -10;
constexpr float CAMERA_SIZE = 12.8f;
constexpr float CONFETTI_X = 6, CONFETTI_Y = 13.5f;

const host::Color MISSION_COLOR{1, 0.9176f, 0, 1};
const host::Color SAVED_COLOR{0.32f, 1, 0.61f, 1};
const host::Color TIME_UP_COLOR{1, 0.42f, 0.3f, 1};
const host::Color THRESHOLD_INK{1, 1, 1, 1};
// Each tally line stands on a plate that the confetti falls behind.
const host::Color LINE_PLATE{0.04f, 0.02f, 0.08f, 0.8f};
// The backdrop is darkened so that the pink points read on every band of it.
const host::Color BACKDROP_TINT{0.6f, 0.6f, 0.6f, 1};
const host::Color NOTICE_BACK{0, 0, 0, 0.85f};
// One emitter is made for each colour. The placing knows three positions, so a fourth colour would
// land on top of the third.
const host::Color CONFETTI[] = {{1, 0, 0.45f, 1}, {1, 0.85f, 0.2f, 1}, {0.25f, 0.95f, 1, 1}};

host::Sprite art(const char* name) { return host::loadSprite(std::string("Sprites/Debrief/") + name); }

// Makes a full-size child of the parent and returns its CanvasGroup; callers reach the object
// itself through gameObject().
host::CanvasGroup& group(host::World& w, const char* name, host::GameObject& parent)
{
    host::GameObject& o = w.create(name, &parent);
    stretched(o);
    return o.addComponent<host::CanvasGroup>();
}

void backdrop(host::World& w, host::Camera& cam)
{
    host::GameObject& o = w.create("CanvasBackdrop");
    auto& c = o.addComponent<host::Canvas>();
    c.worldCamera = &cam;
    c.sortingOrder = BACKDROP_ORDER;
    host::Image& bkg = image(w, "Backdrop", o, art("Background"));
    stretched(bkg.gameObject());
    bkg.color = BACKDROP_TINT;
    bkg.raycastTarget = false;
}

void confetti(host::World& w, DebriefController& d)
{
    host::GameObject& ps = w.create("ps");
    int i = 0;
    for (const host::Color& colour : CONFETTI) {
        host::GameObject& o = w.create("confetti" + std::to_string(i), &ps);
        const float side = i == 1 ? 0 : (i == 0 ? -1.0f : 1.0f);
        o.transform().setPosition({side * CONFETTI_X, CONFETTI_Y, 0});
        o.transform().setRotation(180); // the cone points down
        auto& p = o.addComponent<host::ParticleSystem>();
        p.main.playOnAwake = false;
        p.main.loop = false; // one celebration
        p.main.duration = 3;
        p.main.startLifetime = 4;
        p.main.startSpeed = 4;
        p.main.startSize = 0.25f;
        p.main.startColor = colour;
        p.main.gravity = {0, -3};
        p.emission.rateOverTime = 40;
        p.emission.burstCount = 60;
        p.spreadAngle = 50;
        p.endColor = {1, 1, 1, 0};
        ++i;
    }
    d.ps = &ps;
}

// Copies count cells starting at first, and stops at the end of the sheet. Asking for 4 cells from
// index 8 of a 10-cell sheet gives 2, and a start beyond the end gives an empty list, so callers
// get no sign of a short sheet.
std::vector<host::Sprite> cells(const std::vector<host::Sprite>& sheet, std::size_t first, std::size_t count)
{
    std::vector<host::Sprite> out;
    for (std::size_t i = first; i < first + count && i < sheet.size(); ++i) out.push_back(sheet[i]);
    return out;
}

// A floating figure: its root floats on the gauge, its picture flips and bobs.
host::Template figure(std::string name, std::vector<host::Sprite> frames, Vec2 size, bool floatsAtOnce,
                      host::GameObject** surface)
{
    return {std::move(name), [frames = std::move(frames), size, floatsAtOnce, surface](host::GameObject& root) {
                // anchored where both its first parent and the gauge put their origin: a
                // rectangle moved to a new parent keeps the old parent's reference point
                placed(root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, size);
                auto& b = root.addComponent<GaugeFloat>();
                b.moderation = FIGURE_MODERATION;
                // an animal holds its own surface, and floats only once the tally lets it
                if (!floatsAtOnce) {
                    b.tTop = *surface;
                    b.setEnabled(false);
                }
                host::GameObject& picture = root.world().create("picture", &root);
                stretched(picture);
                picture.addComponent<host::Image>().raycastTarget = false;
                auto& flip = picture.addComponent<TallyFigure>();
                flip.frameSprites = frames;
                flip.speedSprites = FIGURE_FRAMES_PER_SECOND;
                flip.animBuoy = common::KeyedCurve{{0, 0}, {0.5f, 0.06f}, {1, 0}};
                host::rectOf(picture).setPivot({0.5f, -0.5f}); // the first bob lifts it by one
            }};
}

// The figure templates live as long as the scene that makes figures from them.
struct FigureTemplates : host::Component {
    host::Template humanSwim, humanHelp, zombieSwim, screwSwim;
    std::array<host::Template, 6> animals;
};

void figures(host::GameObject& owner, DebriefController& d)
{
    auto& f = owner.addComponent<FigureTemplates>();
    host::GameObject** surface = &d.tObjectFloating;
    const auto human = host::loadSheet("Sprites/Characters/Human", 16, 24);
    const auto zombie = host::loadSheet("Sprites/Characters/Zombie", 16, 24);
    f.humanSwim = figure("HumanSwim", cells(human, 0, 2), FIGURE, true, surface);
    f.humanHelp = figure("HumanHelp", cells(human, 4, 4), FIGURE, true, surface);
    f.zombieSwim = figure("ZombieSwim", cells(zombie, 20, 4), FIGURE, true, surface);
    f.screwSwim = figure("ScrewSwim", {host::loadSprite("Sprites/Coins/CoinGold")}, SCREW, true, surface);
    const std::pair<const char*, int> animals[6] = {{"OursBlanc", 24}, {"Girafe", 32}, {"Cow", 24},
                                                     {"Panda", 24},     {"Deer", 24},   {"Kangaroo", 24}};
    for (std::size_t i = 0; i < f.animals.size(); ++i) {
        const auto sheet = host::loadSheet(std::string("Sprites/Characters/Animals/") + animals[i].first, 24, animals[i].second);
        f.animals[i] = figure(std::string(animals[i].first) + "Swim", cells(sheet, 4, 4), ANIMAL, false, surface);
        d.animalsSwimTemplate[i] = &f.animals[i];
    }
    d.humanSwimTemplate = &f.humanSwim;
    d.humanHelpTemplate = &f.humanHelp;
    d.zombieSwimTemplate = &f.zombieSwim;
    d.screwSwimTemplate = &f.screwSwim;
}

// Places the object by its centre, with y counted up from the parent's bottom edge and x from its
// middle. Marks, surfaces and the buoy point therefore share one height scale inside the gauge.
host::GameObject& marker(host::World& w, const char* name, host::GameObject& parent, Vec2 size, float y, float x = 0)
{
    host::GameObject& o = w.create(name, &parent);
    placed(o, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, size, {x, y});
    return o;
}

// A surface of the fluid, authored at the gauge's top.
host::GameObject& surface(host::World& w, const char* name, host::GameObject& gauge, host::Sprite picture)
{
    host::GameObject& o = marker(w, name, gauge, SURFACE, GAUGE_TOP);
    auto& i = o.addComponent<host::Image>();
    i.sprite = std::move(picture);
    i.raycastTarget = false;
    return o;
}

void gauge(host::World& w, host::GameObject& panel, DebriefController& d)
{
    host::GameObject& g = w.create("Gauge", &panel);
    placed(g, {0, 0}, {0, 0}, {0.5f, 0}, GAUGE_SIZE, GAUGE_FOOT);

    d.tPreviousBuoy = &marker(w, "tPreviousBuoy", g, {0, 0}, GAUGE_START);
    d.liquidTopBack = &surface(w, "liquidTopBack", g, art("SurfaceBack"));
    host::Image& fluid = image(w, "imgFluidBKG", g, art("Fluid"));
    placed(fluid.gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0});
    host::rectOf(fluid.gameObject()).setOffsetMin({FLUID_INSET, FLUID_FOOT});
    host::rectOf(fluid.gameObject()).setOffsetMax({-FLUID_INSET, GAUGE_TOP});
    fluid.raycastTarget = false;
    d.fluidBackgroundImage = &fluid;
    d.liquidTopFront = &surface(w, "liquidTopFront", g, art("SurfaceFront"));
    d.tObjectFloating = &w.create("tObjectFloating", d.liquidTopFront);
    centred(*d.tObjectFloating, {0, 0});

    host::Image& tube = image(w, "GaugeTube", g, art("GaugeTube"));
    stretched(tube.gameObject());
    tube.raycastTarget = false;

    // The marks lie over the gauge in a layer of their own, so that the figures floating in the
    // tube pass under their figures rather than over them.
    host::GameObject& marksLayer = w.create("GaugeMarks", &panel);
    placed(marksLayer, {0, 0}, {0, 0}, {0.5f, 0}, GAUGE_SIZE, GAUGE_FOOT);
    host::GameObject** limits[3] = {&d.tLimit1, &d.tLimit2, &d.tLimit3};
    host::Text** thresholds[3] = {&d.txtdebug1, &d.txtdebug2, &d.txtdebug3};
    const float authored[3] = {GAUGE_START, (GAUGE_START + GAUGE_TOP) / 2, GAUGE_TOP};
    for (int k = 0; k < 3; ++k) {
        const std::string name = "tLimit" + std::to_string(k + 1);
        host::GameObject& mark = marker(w, name.c_str(), marksLayer, MARK, authored[k], MARK_X);
        host::Image& picture = image(w, "mark", mark, art("Mark"));
        stretched(picture.gameObject());
        picture.raycastTarget = false;
        host::Text& t = text(w, "txtdebug", mark, THRESHOLD_FONT, TextAnchor::MiddleCenter, THRESHOLD_INK);
        stretched(t.gameObject());
        *limits[k] = &mark;
        *thresholds[k] = &t;
    }
}

void tallyLines(host::World& w, host::GameObject& panel, DebriefController& d)
{
    d.missionText = &text(w, "txtMission", panel, MISSION_FONT, TextAnchor::MiddleCenter, MISSION_COLOR);
    centred(d.missionText->gameObject(), MISSION_BOX, {0, MISSION_Y});
    for (std::size_t i = 0; i < d.leftLineTexts.size(); ++i) {
        const float y = FIRST_LINE_Y - LINE_STEP * static_cast<float>(i);
        d.leftLineTexts[i] = &text(w, ("txtLeft" + std::to_string(i)).c_str(), panel, LINE_FONT, TextAnchor::MiddleLeft);
        centred(d.leftLineTexts[i]->gameObject(), LEFT_BOX, {LEFT_X, y});
        d.leftLineTexts[i]->plate.color = LINE_PLATE;
        d.rightLineTexts[i] = &text(w, ("txtRight" + std::to_string(i)).c_str(), panel, LINE_FONT, TextAnchor::MiddleRight);
        centred(d.rightLineTexts[i]->gameObject(), RIGHT_BOX, {RIGHT_X, y});
    }
    d.scoreTotalText = &text(w, "txtScoreTotal", panel, TOTAL_FONT, TextAnchor::MiddleCenter);
    centred(d.scoreTotalText->gameObject(), TOTAL_BOX, {COLUMN_X, TOTAL_Y});
    d.tSave = &text(w, "tSave", panel, SAVED_FONT, TextAnchor::MiddleCenter, SAVED_COLOR);
    centred(d.tSave->gameObject(), TOTAL_BOX, {COLUMN_X, SAVED_Y});
    d.tSave->gameObject().setActive(false);
    d.timeUpText = &text(w, "txtTimeUp", panel, TIME_UP_FONT, TextAnchor::MiddleCenter, TIME_UP_COLOR);
    centred(d.timeUpText->gameObject(), MISSION_BOX, {0, TIME_UP_Y});
    d.timeUpText->gameObject().setActive(false);
    // The play's marks, each a line of its own: assisted over the level's name, a beaten record
    // under the medals.
    d.tAssisted = &text(w, "tAssisted", panel, PLAY_MARK_FONT, TextAnchor::MiddleCenter, ASSISTED_INK);
    centred(d.tAssisted->gameObject(), PLAY_MARK_BOX, {0, ASSISTED_Y});
    d.tAssisted->gameObject().setActive(false);
    d.tNewRecord = &text(w, "tNewRecord", panel, PLAY_MARK_FONT, TextAnchor::MiddleCenter, SAVED_COLOR);
    centred(d.tNewRecord->gameObject(), PLAY_MARK_BOX, {COLUMN_X, NEW_RECORD_Y});
    d.tNewRecord->gameObject().setActive(false);
}

void medals(host::World& w, host::GameObject& panel, DebriefController& d)
{
    // entry 0 is the first medal, entry 1 the third, entry 2 the second; on the panel they read
    // bronze, silver, gold from left to right, the gold one larger and raised
    const struct {
        const char* sheet;
        const char* name;
        float x, y, size;
    } entries[3] = {
        {"Sprites/Debrief/Medal1", "TouchedMedal1", COLUMN_X - MEDAL_STEP, MEDAL_Y, MEDAL_SIZE},
        {"Sprites/Debrief/Medal3", "TouchedMedal3", COLUMN_X + MEDAL_STEP, MEDAL_Y + MEDAL_GOLD_LIFT, MEDAL_GOLD_SIZE},
        {"Sprites/Debrief/Medal2", "TouchedMedal2", COLUMN_X, MEDAL_Y, MEDAL_SIZE},
    };
    // three turns of eight frames take longer than the one-second reveal
    const common::KeyedCurve framesPerSecond{{0, 18}, {3, 10}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto sheet = host::loadSheet(entries[i].sheet, MEDAL_FRAME, MEDAL_FRAME);
        host::GameObject& o = w.create(entries[i].name, &panel);
        centred(o, {entries[i].size, entries[i].size}, {entries[i].x, entries[i].y});
        o.addComponent<host::Image>();
        auto& m = o.addComponent<Medal>();
        m.engdebrief = &d;
        m.idleSprite = cells(sheet, 0, SPIN_FRAMES);
        m.shineSprite = cells(sheet, SPIN_FRAMES, SHINE_FRAMES);
        m.touchedSprite = cells(sheet, SPIN_FRAMES + SHINE_FRAMES, TOUCH_FRAMES);
        m.animCSpeed = framesPerSecond;
        m.waitBeforeShineReference = MEDAL_WAIT_BEFORE_SHINE;
        m.audioMedal = &sound(w, o, "audioMedal", "Sounds/Medal", host::audio::Group::Effects);
        o.addComponent<host::Button>().onClick = [&m] { m.startTouch(); };
        d.tMedals[i] = &o;
    }
}

void exitButtons(host::World& w, host::GameObject& panel, DebriefController& d)
{
    auto pauseArt = [](const char* name) { return host::loadSprite(std::string("Sprites/Pause/") + name); };
    const struct {
        const char* name;
        const char* art;
        host::GameObject* DebriefController::*field;
        void (DebriefController::*operation)();
        float x;
    } buttons[] = {
        {"gotoMainMenuFromDebrief", "BtMainMenu", &DebriefController::mainMenuFromVantorButton, &DebriefController::gotoMainMenuFromDebrief, -BUTTON_STEP},
        {"gotoRePlayFromDebrief", "BtReplay", &DebriefController::replayFromVantorButton, &DebriefController::gotoRePlayFromDebrief, 0},
        {"btSelectShip", "BtPlay", &DebriefController::nextButton, &DebriefController::selectShipButton, BUTTON_STEP},
    };
    for (const auto& b : buttons) {
        host::Button& made = button(w, b.name, panel, pauseArt(b.art), [&d, op = b.operation] { (d.*op)(); });
        centred(made.gameObject(), BUTTON, {COLUMN_X + b.x, BUTTON_Y});
        d.*b.field = &made.gameObject();
    }
    // The way on fades in and pulses once the first medal opens it; until then it waits disabled.
    auto& flick = d.nextButton->addComponent<ButtonFlicker>();
    flick.imageSprite = flick.secondImageSprite = d.nextButton->getComponent<host::Image>()->sprite;
    flick.isPulse = true;
    flick.setEnabled(false);
}

void pleaseWait(host::World& w, host::GameObject& canvas, DebriefController& d)
{
    host::CanvasGroup& g = group(w, "grPleaseWaitLoading", canvas);
    g.gameObject().addComponent<host::Image>().color = NOTICE_BACK;
    d.tipOfTheDayText = &text(w, "txtTipOfTherDay", g.gameObject(), TIP_FONT, TextAnchor::MiddleCenter);
    centred(d.tipOfTheDayText->gameObject(), {1200, 800});
    d.grPleaseWaitLoading = &g;
}

void sounds(host::World& w, host::GameObject& owner, DebriefController& d)
{
    using host::audio::Group;
    d.blipTime = &sound(w, owner, "blipTime", "Sounds/TallyTick", Group::Effects);
    d.blipPenalty = &sound(w, owner, "blipMalus", "Sounds/TallyMalus", Group::Effects);
    d.selectButtonSound = &sound(w, owner, "audioSelectBt", "Sounds/ButtonSelect", Group::Effects);
    d.audioMedal1 = &sound(w, owner, "audioMedal1", "Sounds/MedalBronze", Group::Effects);
    d.audioMedal2 = &sound(w, owner, "audioMedal2", "Sounds/MedalSilver", Group::Effects);
    d.audioMedal3 = &sound(w, owner, "audioMedal3", "Sounds/MedalGold", Group::Effects);
    d.audioReward = &sound(w, owner, "audioReward", "Sounds/Reward", Group::Effects);
    host::GameObject& music = w.create("audioLevelMusic", &owner);
    auto& source = music.addComponent<host::audio::SoundSource>("BackgroundMusics/Music_Debrief", Group::Music);
    source.source.setLoop(true);
    source.source.play(); // plays from the scene's start
    d.audioLevelMusic = &source;
}

} // namespace

void hostPilotDialog(host::World& w, host::GameObject& panel, std::function<void()> play)
{
    ShipChoiceHost hosting;
    hosting.backName = "btMainMenuFromInGame";
    hosting.backLabel = &menu::MAIN_MENU;
    hosting.back = [](PilotDialog& dialog) { dialog.mainMenuFromInGameButton(); };
    hosting.playName = "btNextLevel";
    hosting.play = std::move(play);
    buildShipChoicePanel(w, panel, hosting).gameObject().setActive(true);
}

void buildDebriefScene(host::World& w, const ShipPanelBuilder& shipPanel)
{
    w.beginBuild();
    host::GameObject& cam = w.create("Main Camera");
    cam.setTag(host::Camera::mainTag);
    auto& camera = cam.addComponent<host::Camera>();
    camera.orthographicSize = CAMERA_SIZE;
    camera.backgroundColor = {0.05f, 0.04f, 0.14f, 1};
    backdrop(w, camera);

    host::GameObject& controller = w.create("engineDebrief");
    auto& d = controller.addComponent<DebriefController>();
    // Keys and pads move a focus over whatever buttons a touch could press: the tally's exits,
    // the medals and the hosted pilot panel alike.
    controller.addComponent<host::FocusNavigator>();
    confetti(w, d);
    figures(controller, d);
    sounds(w, controller, d);

    host::GameObject& canvas = w.create("Canvas");
    canvas.addComponent<host::Canvas>();
    canvas.addComponent<host::EventSystem>();

    host::CanvasGroup& debriefPanel = group(w, "grDebrief", canvas);
    host::GameObject& panel = debriefPanel.gameObject();
    // the whole panel takes a touch, so that a held finger on its left stirs the figures
    host::Button& stir = button(w, "btClickOnFluid", panel, {}, [&d] { d.clickOnFluidButton(); });
    stretched(stir.gameObject());
    stir.gameObject().getComponent<host::Image>()->color = {0, 0, 0, 0};
    gauge(w, panel, d);
    tallyLines(w, panel, d);
    medals(w, panel, d);
    exitButtons(w, panel, d);
    d.grDebrief = &debriefPanel;

    host::CanvasGroup& shipSelection = group(w, "grSelectShip", canvas);
    shipPanel(w, shipSelection.gameObject(), [&d] { d.nextLevelButton(); });
    d.grSelectShip = &shipSelection;

    pleaseWait(w, canvas, d);
    w.endBuild();
}

} // namespace scenes
