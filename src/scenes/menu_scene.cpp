/*
 * Builds the menu's world: a single canvas with the start screen, the level grid and the arch
 * pages, and over them the arrows, the waiting page, the questions and the assist and records
 * panels. Each helper makes its objects, stores pointers to them in the menu controller and ties
 * the buttons to the controller's methods. Order matters twice: later objects lie over earlier
 * ones, and some helpers read controller fields that earlier ones set. Words given here are put in
 * the device's language once, at building.
 */
#include "scenes/menu_scene.hpp"

#include <array>

#include "host/audio/sound_source.hpp"
#include "host/render/camera.hpp"
#include "host/render/material.hpp"
#include "host/render/sprite.hpp"
#include "host/ui/focus.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/grid.hpp"
#include "host/video/screen.hpp"
#include "menu/pilot_dialog.hpp"
#include "menu/intro_video.hpp"
#include "menu/menu_controller.hpp"
#include "menu/level_progress.hpp"
#include "menu/menu_texts.hpp"
#include "menu/records_page.hpp"
#include "menu/records_texts.hpp"
#include "scenes/assist_panel_builder.hpp"
#include "scenes/records_page_builder.hpp"
#include "scenes/ship_choice_panel.hpp"
#include "scenes/ui_build.hpp"
#include "ui/assist_panel.hpp"
#include "ui/assist_texts.hpp"
#include "ui/button_flicker.hpp"
#include "ui/text_pulse.hpp"

namespace scenes {

namespace {

using namespace ui;

// The camera sees the canvas's reference height, so the arch pages slide one screen width.
constexpr float ORTHO_SIZE = 1280;
// Half of 2560 is the camera's 1280, so a canvas unit equals a world unit and a page moved by 1440
// is just off a screen of the reference shape.
constexpr float REFERENCE_WIDTH = 1440;
const host::Color CLEAR{0.04f, 0.05f, 0.1f, 1};

constexpr const char* BACKGROUND = "BackgroundsPNG/Meadow_Far";
constexpr const char* MUSIC = "BackgroundMusics/Music_Menu";
const host::Color BACKGROUND_TINT{0.75f, 0.8f, 0.95f, 1};

// Reference units (1440 x 2560), from each panel's top centre.
constexpr float TITLE_Y = -640, TITLE_FONT = 230;
constexpr host::Vec2 SHIP_AT{0, -1180}, SHIP_SIZE{500, 400};
constexpr host::Vec2 TOUCH_AT{0, -1700}, TOUCH_SIZE{1320, 220};
constexpr float TOUCH_FONT = 88;
// 180 units: 45 CSS pixels on a 360-wide phone, past the 44 a finger needs
constexpr host::Vec2 INTRO_AT{0, -2050}, SMALL_BUTTON{760, 180};
constexpr float SMALL_FONT = 52;
// The assist and records buttons, side by side between the ship and the touch to play.
constexpr float PLAY_YOUR_WAY_Y = -1475, PLAY_YOUR_WAY_X = 330;
// The two centres are 660 apart and each button is 600 wide, which leaves 60 between them.
constexpr host::Vec2 PLAY_YOUR_WAY_BUTTON{600, 130};

constexpr float GRID_TITLE_Y = -330, GRID_TITLE_FONT = 100;
constexpr host::Vec2 GRID_AT{0, -1360}, GRID_SIZE{1300, 1720};
// Five columns take 5 * 230 + 4 * 35 = 1290 of the grid's 1300, and six rows take 6 * 250 + 5 * 44
// = 1720, its whole height. More than 30 levels would need smaller cells or a larger grid.
constexpr host::Vec2 LEVEL_CELL{230, 250}, LEVEL_SPACING{35, 44};
constexpr int GRID_COLUMNS = 5;
// Three medals, 62 apart and 56 wide, span 180 of the 230 wide tile.
constexpr float LEVEL_FONT = 96, MEDAL_SIZE = 56, MEDAL_STEP = 62, MEDAL_Y = 42;
constexpr int MEDAL_PIXELS = 8;

constexpr float ARCH_TITLE_Y = -420, ARCH_TITLE_FONT = 96;
constexpr host::Vec2 ARCH_MEDAL_AT{0, -1050}, ARCH_MEDAL{520, 520};
constexpr host::Vec2 BONUS_AT{0, -1600}, BONUS_SIZE{640, 200};
constexpr float BONUS_FONT = 84;
// The arrows cover 460 to 660 on either side: clear of the medal, which ends at 260, and inside
// the half width of 720.
constexpr host::Vec2 ARCH_LEFT_AT{-560, -1050}, ARCH_RIGHT_AT{560, -1050}, ARCH_ARROW{200, 260};
// Five buttons 270 apart have centres from -540 to 540; with 250 of width the row ends at 665,
// inside the screen's 720.
constexpr float PROGRESS_Y = -2060, PROGRESS_STEP = 270;
constexpr host::Vec2 PROGRESS_BUTTON{250, 110};
constexpr float PROGRESS_FONT = 40;

constexpr int ARROW_PIXELS_W = 16, ARROW_PIXELS_H = 9;
constexpr host::Vec2 ARROW_SIZE{320, 180}; // 20 screen units a pixel of its art; 45 CSS pixels tall at 360 wide
// Measured to the arrow's centre: half of its 180 height leaves 20 free to the screen's edge. The
// label's centre is 135 further in, 45 past the arrow's own edge.
constexpr float ARROW_MARGIN = 110, ARROW_FONT = 60, ARROW_TEXT_GAP = 135;
constexpr float ARROW_LABEL_WIDENING = 420; // past the arrow's width, for the longest label

constexpr host::Vec2 QUIT_BOX{1100, 700};
constexpr float QUIT_FONT = 84;

const host::Color DIM{0, 0, 0, 0.75f};
const host::Color PANEL_FILL{0.1f, 0.12f, 0.22f, 0.95f};
// Dark enough that the pulsing words read 3 : 1 even at their faintest.
const host::Color TOUCH_FILL{0, 0, 0, 0.6f};
const host::Color ARROW_LABEL_PLATE{0, 0, 0, 0.55f};
const host::Color TITLE_INK{1, 0.86f, 0.3f, 1};
// A locked level's tile is opaque: the sky does not show through it.
// The hint spans the page: the longest language's sentence holds on one line.
constexpr host::Vec2 ARCH_HINT_BOX{1400, 120};
constexpr float ARCH_HINT_FONT = 46;
const host::Color LOCKED_TILE{0.78f, 0.78f, 0.78f, 1};

// The three arch pages, each opened by a medal on every level.
struct ArchPage {
    common::Localized title;
    // Counted from 1, while the sheet's frames count from 0: gold, 3, draws frame 2.
    int medal; // 1 bronze, 2 silver, 3 gold
};
// The place in this list is the page's index, and archPanel pairs it with a field and a method of
// the controller. A further arch needs an entry in both of those lists as well.
const std::array<ArchPage, 3> ARCHES{{
    {{"Bronze Arch", "Arche de bronze", "Bronzebogen", "Arco de bronce", "Arco de bronze"}, 1},
    {{"Silver Arch", "Arche d'argent", "Silberbogen", "Arco de plata", "Arco de prata"}, 2},
    {{"Golden Arch", "Arche d'or", "Goldbogen", "Arco de oro", "Arco de ouro"}, 3},
}};
const common::Localized ARCH_HINT{"A medal on every level opens its arch", "Une médaille sur chaque mission ouvre son arche",
                                  "Eine Medaille in jedem Level öffnet seinen Bogen",
                                  "Una medalla en cada nivel abre su arco", "Uma medalha em cada fase abre seu arco"};
const common::Localized LEVELS_LABEL{"Levels", "Missions", "Levels", "Niveles", "Fases"};
// The arch panel holds the bonus videos: the arrow says so.
const common::Localized ARCHES_LABEL{"Bonus videos", "Vidéos bonus", "Bonusvideos", "Vídeos extra", "Vídeos bônus"};
const common::Localized WATCH_INTRO{"Watch the intro", "Voir l'intro", "Intro ansehen", "Ver la intro", "Ver a intro"};

// The name goes to the box, and the words to a child of it called "Text". The returned text's
// object is that child, so hiding or moving it leaves the box where it is.
host::Text& caption(host::World& w, const std::string& name, host::GameObject& parent, host::Vec2 at, host::Vec2 size,
                    float font, host::Color ink = {1, 1, 1, 1})
{
    return label(w, "Text", box(w, name, parent, at, size), static_cast<int>(font), host::TextAnchor::MiddleCenter, ink);
}

// A full-size object with a group, so that a whole page can be faded through one value.
host::CanvasGroup& panel(host::World& w, const char* name, host::GameObject& parent)
{
    return group(full(w, name, parent));
}

// The first thing put on the canvas, so every page lies over it. It stays outside AllForFade, and
// its own group lets it fade apart from the pages.
void background(host::World& w, host::GameObject& canvas, MenuController& m)
{
    host::GameObject& bkg = full(w, "BKG", canvas);
    auto& image = bkg.addComponent<host::Image>();
    image.sprite = host::loadSprite(BACKGROUND);
    // Repeating lets the picture be shifted sideways without a seam. A picture that failed to load
    // has no texture, hence the test.
    if (image.sprite) image.sprite.texture->wrapMode = host::WrapMode::Repeat;
    image.color = BACKGROUND_TINT;
    // Not shared with other images, so a change to this material stays with the background.
    image.material = std::make_shared<host::Material>();
    image.raycastTarget = false;
    m.BACKGROUND_OBJECT = &bkg;
    m.grBKG = &group(bkg);
}

// Must run before playYourWay, which hangs two more buttons on this page through the group stored
// here.
void startScreen(host::World& w, host::GameObject& parent, MenuController& m, common::Language lang)
{
    host::CanvasGroup& g = panel(w, "StartScreen", parent);
    m.canvasGroupStartScreen = &g;
    host::GameObject& p = g.gameObject();
    caption(w, "Title", p, {0, TITLE_Y}, {1400, 300}, TITLE_FONT, TITLE_INK).text = "SKYVALE";
    const auto ship = host::loadSheet("Sprites/Ships/Orvel", 40, 32);
    // Frame 7 is the eighth of the sheet; with fewer frames the page simply has no ship. A 40 x 32
    // frame drawn at 500 x 400 keeps its shape, 12.5 units a pixel.
    if (ship.size() > 7) picture(w, "Ship", p, SHIP_AT, SHIP_SIZE, ship[7]);

    host::Button& touch = button(w, "btQuickPlay", p, TOUCH_AT, TOUCH_SIZE, [&m] { m.quickPlayButton(); }, " ",
                                 static_cast<int>(TOUCH_FONT), TOUCH_FILL);
    // The pulse goes on the words and not on the button, so the dark fill is left alone. The child
    // must keep the name "Text", as the pointer found is used at once.
    touch.gameObject().findChild("Text")->addComponent<TextPulse>();
    // Despite the field's name this is the whole button, not its words; the same holds for the
    // intro button below.
    m.touchToPlayButtonText = &touch.gameObject();

    host::Button& intro = button(w, "btVideoIntro", p, INTRO_AT, SMALL_BUTTON, [&m] { m.videoIntroButton(); }, std::string(WATCH_INTRO.in(lang)),
                                 static_cast<int>(SMALL_FONT));
    // Press and release reach the controller separately from the click, which comes from the
    // function given to the button.
    intro.onDown = [&m] { m.preVideoIntroButton(); };
    intro.onUp = [&m] { m.preUnVideoIntroButton(); };
    m.videoIntroButtonText = &intro.gameObject();

    // The input type changes nothing for the player, so the start screen offers no buttons for it.
}

// Makes every tile in its locked look and leaves the three tile pictures with the controller, so
// that it can change a tile without loading anything.
void levelGrid(host::World& w, host::GameObject& parent, MenuController& m)
{
    host::CanvasGroup& g = panel(w, "SelectLevel", parent);
    m.canvasGroupSelectLevel = &g;
    host::GameObject& p = g.gameObject();
    host::Text& title = caption(w, "SelectALevel", p, {0, GRID_TITLE_Y}, {1400, 160}, GRID_TITLE_FONT, TITLE_INK);
    m.selectALevelButtonText = &title.gameObject();

    host::GameObject& gridObject = box(w, "GridLevels", p, GRID_AT, GRID_SIZE);
    auto& grid = gridObject.addComponent<host::GridLayout>();
    grid.cellSize = LEVEL_CELL;
    grid.spacing = LEVEL_SPACING;
    grid.columns = GRID_COLUMNS;
    grid.childAlignment = host::TextAnchor::MiddleCenter;
    m.gridLayerGroupSelectLevel = &grid;

    m.levelLockedSprite = host::loadSprite("Sprites/Menu/LevelLocked");
    m.levelUnlockSprite = host::loadSprite("Sprites/Menu/LevelUnlock");
    m.levelLastSelectedSprite = host::loadSprite("Sprites/Menu/LevelSelected");
    const auto medals = host::loadSheet("Sprites/Menu/Medals", MEDAL_PIXELS, MEDAL_PIXELS);
    // Levels count from 1 in the object's name, in the number shown and in the calls to the
    // controller. The functions below copy `b`, since the loop's variable is gone by the time a
    // tile is pressed.
    for (int b = 1; b <= menu::LEVEL_BUTTONS; ++b) {
        host::GameObject& o = w.create("btLevel" + std::to_string(b), &gridObject);
        placed(o, {0, 1}, {0, 1}, {0.5f, 0.5f}, LEVEL_CELL);
        o.addComponent<host::Image>().sprite = m.levelLockedSprite;
        host::Text& number = label(w, "Text", o, static_cast<int>(LEVEL_FONT));
        number.text = std::to_string(b);
        // Raises the lower edge of the number's area by 42, which lifts the centred number by 21,
        // away from the medals at the tile's foot.
        number.rectTransform().setOffsetMin({0, MEDAL_Y});
        for (int k = 1; k <= menu::MEDALS; ++k) {
            host::GameObject& medal = w.create("ImageMedal" + std::to_string(k), &o);
            // Medal 2 stands in the middle: k of 1, 2 and 3 gives -62, 0 and 62.
            placed(medal, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {MEDAL_SIZE, MEDAL_SIZE},
                   {(static_cast<float>(k) - 2) * MEDAL_STEP, MEDAL_Y});
            auto& image = medal.addComponent<host::Image>();
            // A sheet with too few medals leaves the image without a picture; the object is still
            // there under its name.
            if (static_cast<int>(medals.size()) >= k) image.sprite = medals[static_cast<std::size_t>(k - 1)];
            // The medals lie over the tile, so as touch targets they would take presses meant for
            // it.
            image.raycastTarget = false;
        }
        auto& button = o.addComponent<host::Button>();
        // The button tints a tile it has disabled, so the locked look comes from the picture and
        // this grey together.
        button.disabledColor = LOCKED_TILE;
        button.onClick = [&m, b] { m.selectLevelButton(b); };
        button.onDown = [&m, b] { m.preSelectLevelButton(b); };
        button.onUp = [&m, b] { m.preUnSelectLevelButton(b); };
    }
}

void archPanel(host::World& w, host::GameObject& parent, MenuController& m, common::Language lang)
{
    host::CanvasGroup& g = panel(w, "Arch", parent);
    m.canvasGroupArch = &g;
    host::GameObject& p = g.gameObject();
    const auto medals = host::loadSheet("Sprites/Menu/Medals", MEDAL_PIXELS, MEDAL_PIXELS);
    // Addresses of the controller's fields, in the order of the pages, so that the loop can fill
    // the three separate fields by index.
    host::GameObject** bonus[] = {&m.videoEndButtonText1, &m.videoEndButtonText2, &m.videoEndButtonText3};
    void (MenuController::*plays[])() = {&MenuController::videoEndButton1, &MenuController::videoEndButton2, &MenuController::videoEndButton3};
    for (int i = 0; i < static_cast<int>(ARCHES.size()); ++i) {
        const ArchPage& arch = ARCHES[static_cast<std::size_t>(i)];
        host::GameObject& page = full(w, "ArchMiddle" + std::to_string(i), p);
        // One page shows; the others wait a screen to the right.
        if (i > 0) host::rectOf(page).setAnchoredPosition({REFERENCE_WIDTH, 0});
        // Pushed in page order, so the position in this list is the arch's index.
        m.rectCanvasGroupArchMiddles.push_back(&host::rectOf(page));
        caption(w, "ArchTitle", page, {0, ARCH_TITLE_Y}, {1200, 160}, ARCH_TITLE_FONT, TITLE_INK).text = arch.title.in(lang);
        caption(w, "ArchHint", page, {0, ARCH_TITLE_Y - 150}, ARCH_HINT_BOX, ARCH_HINT_FONT).text = ARCH_HINT.in(lang);
        if (static_cast<int>(medals.size()) >= arch.medal)
            picture(w, "ArchMedal", page, ARCH_MEDAL_AT, ARCH_MEDAL, medals[static_cast<std::size_t>(arch.medal - 1)]);
        const std::string n = std::to_string(i + 1);
        // The method's pointer is copied into the function, because `plays` is a local array that
        // ends with this call.
        host::Button& b = button(w, "btVideoEnd" + n, page, BONUS_AT, BONUS_SIZE, [&m, call = plays[i]] { (m.*call)(); });
        label(w, "TextTheEnd" + n, b.gameObject(), static_cast<int>(BONUS_FONT));
        // The index from 0 goes to the controller here, while the objects' names count from 1:
        // btVideoEnd1 reports 0.
        b.onDown = [&m, i] { m.preVideoEndButton(i); };
        b.onUp = [&m, i] { m.preUnVideoEndButton(i); };
        *bonus[i] = &b.gameObject();
    }
    // The side arrows belong to the panel and not to a page, so they stay in place while the pages
    // slide. Made after the pages, they also lie over them.
    button(w, "btLeftArch", p, ARCH_LEFT_AT, ARCH_ARROW, [&m] { m.leftArchButton(); }, "<", static_cast<int>(ARCH_TITLE_FONT));
    button(w, "btRightArch", p, ARCH_RIGHT_AT, ARCH_ARROW, [&m] { m.rightArchButton(); }, ">", static_cast<int>(ARCH_TITLE_FONT));

    // The progress tools, kept at the foot of the arch panel, for a developer's run only.
    if (!MenuController::isDevTools) return;
    struct Tool {
        const char* name;
        const char* text;
        void (MenuController::*call)();
    };
    const Tool tools[] = {{"btResetLevels", "Reset", &MenuController::askResetLevelsButton},
                          {"btUnlockLevels1", "All *", &MenuController::unlockLevelsButton1},
                          {"btUnlockLevels2", "All **", &MenuController::unlockLevelsButton2},
                          {"btUnlockLevels3", "All ***", &MenuController::unlockLevelsButton3},
                          {"btUnlockRndLevels", "Random", &MenuController::unlockRndLevelsButton}};
    // The 5 is the number of tools above, and the 2 is the middle one's index, which centres the
    // row. Adding a tool changes both.
    for (int i = 0; i < 5; ++i)
        button(w, tools[i].name, p, {(static_cast<float>(i) - 2) * PROGRESS_STEP, PROGRESS_Y}, PROGRESS_BUTTON,
               [&m, call = tools[i].call] { (m.*call)(); }, tools[i].text, static_cast<int>(PROGRESS_FONT));
}

// The same arrow for both ends of the screen. `up` decides the edge it is pinned to, the direction
// of its offsets, its frames and its call, so these cannot disagree.
host::GameObject& arrow(host::World& w, const char* name, host::GameObject& parent, bool up, const std::vector<host::Sprite>& frames,
                        std::string_view text, MenuController& m)
{
    host::GameObject& o = w.create(name, &parent);
    placed(o, {0.5f, up ? 1.0f : 0.0f}, {0.5f, up ? 1.0f : 0.0f}, {0.5f, 0.5f}, ARROW_SIZE,
           {0, up ? -ARROW_MARGIN : ARROW_MARGIN});
    const std::size_t first = up ? 2 : 0; // the sheet holds down then up, two frames each
    auto& image = o.addComponent<host::Image>();
    // Both frames of the pair must exist: the up arrow starts at 2 and needs at least 4 frames. A
    // shorter sheet leaves the button with its label but no picture.
    if (frames.size() > first + 1) image.sprite = frames[first];
    auto& b = o.addComponent<host::Button>();
    // Two lambdas have two different types, so both are turned into std::function for the choice
    // to compile.
    b.onClick = up ? std::function<void()>([&m] { m.upButton(); }) : std::function<void()>([&m] { m.downButton(); });
    host::GameObject& t = w.create("Text", &o);
    // Stretched over the arrow and 420 wider, the label gets 320 + 420 = 740 units. It is moved
    // towards the screen's middle, below the upper arrow and above the lower one.
    placed(t, {0, 0}, {1, 1}, {0.5f, 0.5f}, {ARROW_LABEL_WIDENING, 0}, {0, up ? -ARROW_TEXT_GAP : ARROW_TEXT_GAP});
    auto& label = t.addComponent<host::Text>();
    label.text = text;
    label.fontSize = static_cast<int>(ARROW_FONT);
    label.alignment = host::TextAnchor::MiddleCenter;
    label.color = {1, 1, 1, 1};
    label.plate.color = ARROW_LABEL_PLATE; // sky or hills behind it, it reads the same
    label.raycastTarget = false;
    auto& flick = o.addComponent<ButtonFlicker>();
    if (frames.size() > first + 1) {
        flick.imageSprite = frames[first];
        flick.secondImageSprite = frames[first + 1];
    }
    flick.textStart = true;
    // A plain pointer to the text in the arrow's child, so that child must stay as long as the
    // flicker does.
    flick.textButton = &label;
    flick.isPulse = true;
    return o;
}

// The holder hangs on the canvas beside AllForFade and not inside it, so fading the pages leaves
// the arrows as they are; they have their own group for that.
void arrows(host::World& w, host::GameObject& canvas, MenuController& m, common::Language lang)
{
    host::GameObject& holder = full(w, "UpDown", canvas);
    m.upDownGroup = &group(holder);
    const auto frames = host::loadSheet("Sprites/Menu/Arrow", ARROW_PIXELS_W, ARROW_PIXELS_H);
    m.GObtDown = &arrow(w, "btDown", holder, false, frames, LEVELS_LABEL.in(lang), m);
    m.GObtUp = &arrow(w, "btUp", holder, true, frames, ARCHES_LABEL.in(lang), m);
}

// Comes after the arrows, so its opaque fill covers them as well as the pages. The ship choice
// panel is later given this same page, label and tip.
host::CanvasGroup& pleaseWait(host::World& w, host::GameObject& canvas, MenuController& m)
{
    host::CanvasGroup& g = panel(w, "PleaseWaitLoading", canvas);
    g.gameObject().addComponent<host::Image>().color = {0.03f, 0.04f, 0.08f, 1};
    host::Text& wait = caption(w, "PleaseWait", g.gameObject(), {0, -1100}, {1300, 160}, 96, TITLE_INK);
    m.pleaseWaitLoadingButtonText = &wait.gameObject();
    host::Text& tip = caption(w, "TipOfTheDay", g.gameObject(), {0, -1500}, {1200, 500}, 64);
    m.tipOfTheDayText = &tip;
    m.grPleaseWaitLoading = &g;
    return g;
}

// A question over the whole menu with its two answers, each a button named as its operation.
struct Question {
    const char* name;
    // The texts are references, so a Question must not outlive them. It is meant to be read during
    // the call to yesNoPanel and then dropped.
    const common::Localized& text;
    const char* yesName;
    const common::Localized& yes;
    void (MenuController::*onYes)();
    const char* noName;
    const common::Localized& no;
    void (MenuController::*onNo)();
};

// The buttons copy the controller's methods out of `q` and keep nothing of `q` itself, which lets
// callers pass a temporary.
host::CanvasGroup& yesNoPanel(host::World& w, host::GameObject& canvas, MenuController& m, common::Language lang, const Question& q)
{
    host::CanvasGroup& g = panel(w, q.name, canvas);
    g.gameObject().addComponent<host::Image>().color = DIM;
    host::GameObject& card = box(w, "Card", g.gameObject(), {0, -1280}, QUIT_BOX);
    card.addComponent<host::Image>().color = PANEL_FILL;
    caption(w, "Question", card, {0, -200}, {1000, 160}, QUIT_FONT).text = q.text.in(lang);
    button(w, q.yesName, card, {-250, -500}, {420, 180}, [&m, call = q.onYes] { (m.*call)(); }, std::string(q.yes.in(lang)),
           static_cast<int>(QUIT_FONT));
    // The no answer has its own orange fill, so the two answers are told apart by more than their
    // place.
    button(w, q.noName, card, {250, -500}, {420, 180}, [&m, call = q.onNo] { (m.*call)(); }, std::string(q.no.in(lang)),
           static_cast<int>(QUIT_FONT), {0.85f, 0.5f, 0.1f, 1});
    return g;
}

void questions(host::World& w, host::GameObject& canvas, MenuController& m, common::Language lang)
{
    m.canvasGroupQuitYesNo = &yesNoPanel(w, canvas, m, lang,
                                         {"QuitYesNo", menu::QUIT_QUESTION, "btQuit", menu::QUIT_YES, &MenuController::quitButton,
                                          "btBackFromQuit", menu::QUIT_NO, &MenuController::backFromQuitButton});
    // Without the developer's tools there is no button asking for a reset, so its question is not
    // built and canvasGroupResetYesNo is not set here.
    if (!MenuController::isDevTools) return;
    host::CanvasGroup& reset = yesNoPanel(w, canvas, m, lang,
                                          {"ResetYesNo", menu::RESET_QUESTION, "btResetLevelsConfirmed", menu::RESET_YES,
                                           &MenuController::resetLevelsConfirmedButton, "btResetLevelsCancelled", menu::RESET_NO,
                                           &MenuController::resetLevelsCancelledButton});
    // Switched off until it is asked for; as a full-size page over the menu it would otherwise
    // hide everything below.
    reset.gameObject().setActive(false);
    m.canvasGroupResetYesNo = &reset;
}

// The start screen's ways to play one's own way; their panels lie over the whole menu.
void playYourWay(host::World& w, host::GameObject& canvas, MenuController& m, common::Language lang)
{
    // Reads canvasGroupStartScreen and upDownGroup without a test, so startScreen and arrows must
    // have run before.
    AssistPanel& assist = scenes::buildAssistPanel(w, canvas, lang);
    // The arrows are listed beside the start screen because they are not part of it and would
    // otherwise not count as covered.
    assist.cover.covered = {&m.canvasGroupStartScreen->gameObject(), &m.upDownGroup->gameObject()};
    button(w, "btAssist", m.canvasGroupStartScreen->gameObject(), {-PLAY_YOUR_WAY_X, PLAY_YOUR_WAY_Y}, PLAY_YOUR_WAY_BUTTON,
           [&assist] { assist.showButton(); }, std::string(assist_texts::OPEN.in(lang)), static_cast<int>(SMALL_FONT));
    RecordsPage& records = scenes::buildRecordsPage(w, canvas, lang);
    records.cover.covered = assist.cover.covered;
    button(w, "btRecords", m.canvasGroupStartScreen->gameObject(), {PLAY_YOUR_WAY_X, PLAY_YOUR_WAY_Y}, PLAY_YOUR_WAY_BUTTON,
           [&records] { records.showButton(); }, std::string(records_texts::OPEN.in(lang)), static_cast<int>(SMALL_FONT));
}

} // namespace

// The controller is made before the canvas because the helpers write into it and their buttons
// refer to it. Its object also carries the music and the click as children.
void buildMenuScene(host::World& w)
{
    const common::Language lang = menu::deviceLanguage();
    host::GameObject& cam = w.create("Main Camera");
    cam.setTag(host::Camera::mainTag);
    auto& camera = cam.addComponent<host::Camera>();
    camera.orthographicSize = ORTHO_SIZE;
    camera.backgroundColor = CLEAR;

    host::GameObject& controller = w.create("engineMenu");
    MenuController& m = controller.addComponent<MenuController>();
    // Keys and pads move a focus over whatever buttons a touch could press: the start screen,
    // the grid, the arches and the pilot dialog alike; never those under the playing intro.
    controller.addComponent<host::FocusNavigator>().wanted = [] { return !host::video::Screen::instance().playing(); };
    auto& music = w.create("audioLevelMusic", &controller).addComponent<host::audio::SoundSource>(MUSIC, host::audio::Group::Music);
    music.source.setLoop(true);
    m.audioLevelMusic = &music.source;
    m.soundClick = &w.create("soundClick", &controller).addComponent<host::audio::SoundSource>("Sounds/ButtonClick").source;

    host::GameObject& canvas = w.create("CanvasMenu");
    canvas.addComponent<host::Canvas>();
    background(w, canvas, m);
    // Holds the arches, the grid, the start screen and the ship choice, so one group fades the
    // four together.
    host::GameObject& all = full(w, "AllForFade", canvas);
    m.canvasGroupAllForFade = &group(all);
    archPanel(w, all, m, lang);
    levelGrid(w, all, m);
    startScreen(w, all, m, lang);
    arrows(w, canvas, m, lang);
    // Has to come before the ship choice panel, which takes the page's label and tip from the
    // controller's fields.
    host::CanvasGroup& wait = pleaseWait(w, canvas, m);

    ShipChoiceHost hosting;
    hosting.music = m.audioLevelMusic;
    hosting.pleaseWait = &wait;
    hosting.pleaseWaitLabel = m.pleaseWaitLoadingButtonText;
    hosting.tipOfTheDay = m.tipOfTheDayText;
    hosting.backName = "btBackFromShipSelect";
    // The panel passes its dialog to whoever hosts it; the menu has no use for it and goes back
    // through its own controller.
    hosting.back = [&m](PilotDialog&) { m.backFromShipSelectButton(); };
    PilotDialog& dialog = buildShipChoicePanel(w, all, hosting);
    m.canvasGroupSelectShip = dialog.grSelectShip;
    questions(w, canvas, m, lang);
    playYourWay(w, canvas, m, lang);

    // Stands outside the canvas, so no group of the menu fades it. It is found by its tag and has
    // its pointer to the controller from the start.
    host::GameObject& intro = w.create("VideoIntro");
    intro.setTag(IntroVideo::TAG);
    intro.addComponent<IntroVideo>().e = &m;
}

} // namespace scenes
