/*
 * Runs the menu as a small state machine stepped once a frame, while button handlers change the
 * state between steps and longer effects run as sequences. start() must come first: it reads the
 * sound ceilings, resets the layout and draws the level grid. Three panels stacked one screen
 * apart follow a single scroll fraction, which the arrows retarget. The grid is redrawn from the
 * preferences after each change to progress, so no second copy has to be kept in step. The flags
 * isSelecting and avoidRepeat keep a second slide or load from starting over a running one.
 */
#include "menu/menu_controller.hpp"

#include <algorithm>
#include <cmath>

#include "common/keyed_curve.hpp"
#include "common/scene_names.hpp"
#include "common/volume.hpp"
#include "data/keys.hpp"
#include "host/audio/mixer.hpp"
#include "host/audio/source.hpp"
#include "host/core/log.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/input/input.hpp"
#include "host/render/camera.hpp"
#include "host/render/material.hpp"
#include "host/store/preferences.hpp"
#include "host/ui/button.hpp"
#include "host/ui/group.hpp"
#include "host/ui/grid.hpp"
#include "host/ui/image.hpp"
#include "host/ui/rect.hpp"
#include "host/ui/text.hpp"
#include "host/video/screen.hpp"
#include "menu/level_progress.hpp"
#include "menu/menu_texts.hpp"
#include "menu/switch_ceilings.hpp"
#include "ui/button_flicker.hpp"

namespace {

constexpr float REFERENCE_HEIGHT = 2560;
// The layout positions (+1 arch, 0 start screen, -1 level grid) as background scroll fractions.
constexpr float SCROLL_OF_ARCH = 1.0f, SCROLL_OF_START = 0.5f, SCROLL_OF_GRID = 0.0f;
constexpr float FIRST_SCROLL_FROM = 0.499f; // a hair off, so the first frame places every panel
constexpr float TEXT_NUDGE = 0.001f;
constexpr int INPUT_MIN = 1, INPUT_MAX = 3;

// Level numbers read 3 : 1 or better on their tiles: dark on the gold of the last chosen,
// cream on the wood of an open level, pale grey on the stone of a locked one.
const host::Color LABEL_SELECTED{0.24f, 0.13f, 0.02f, 1};
const host::Color LABEL_UNLOCKED{1, 0.94f, 0.8f, 1};
const host::Color LABEL_LOCKED{0.72f, 0.71f, 0.78f, 1};
const host::Color VIDEO_LABEL_LIT{1, 1, 1, 1};
const host::Color VIDEO_LABEL_OPEN{0.6117f, 0.4705f, 0.4705f, 1};
const host::Color VIDEO_LABEL_CLOSED{0, 0, 0, 1};

constexpr const char* BONUS_VIDEOS[] = {"Video2.mp4", "Video1.mp4", "Video3.mp4"}; // bonus buttons 1 to 3

void setActive(host::CanvasGroup* g, bool on)
{
    if (g) g->gameObject().setActive(on);
}
void setActive(host::GameObject* o, bool on)
{
    if (o) o->setActive(on);
}

host::Text* childText(host::GameObject* o, const char* name)
{
    if (!o) return nullptr;
    host::Transform* t = o->transform().find(name);
    return t ? t->gameObject().getComponent<host::Text>() : nullptr;
}

void setLabel(host::GameObject* o, std::string_view text)
{
    if (!o) return;
    if (auto* t = o->getComponentInChildren<host::Text>()) t->text = text;
}

host::Button* buttonOf(host::GameObject* o) { return o ? o->getComponent<host::Button>() : nullptr; }

ButtonFlicker* flickOf(host::GameObject* o) { return o ? o->getComponent<ButtonFlicker>() : nullptr; }

// The arrow's label fades toward `target`, nudged so that it starts moving at once.
void fadeArrowText(ButtonFlicker* f, float target)
{
    if (!f || !f->textStart) return;
    f->percentAlphaText -= TEXT_NUDGE;
    f->percentAlphaTextTarget = target;
}

void setArrowUsable(host::GameObject* arrow, bool on)
{
    if (ButtonFlicker* f = flickOf(arrow)) f->shouldBeUsable = on;
}

float scrollOf(int position)
{
    return position > 0 ? SCROLL_OF_ARCH : position < 0 ? SCROLL_OF_GRID : SCROLL_OF_START;
}

void setY(host::CanvasGroup* g, float y)
{
    if (!g) return;
    host::Transform& t = g->transform();
    const host::Vec3 p = t.position();
    t.setPosition({p.x, y, p.z});
}

void setLocalX(host::RectTransform* r, float x)
{
    if (!r) return;
    const host::Vec3 p = r->transform().localPosition();
    r->transform().setLocalPosition({x, p.y, p.z});
}

} // namespace

// ---- start and every frame

void MenuController::start()
{
    // The fades, slides and scroll below run on scaled time, so a scale left at 0 by an earlier
    // scene would freeze them.
    host::Time::setTimeScale(1);
    // Nothing here moves by itself: the screen may sleep as the device wants.
    host::Input::setKeepAwake(false);
    setSoundAndMusic();
    setActive(grPleaseWaitLoading, false);
    fsm = MenuState::INIT;
    startScreenPosition = archMiddle0Position = selectLevelMiddle0Position = 0;

    // With no main camera cacheTwiceOrthoSize stays 0, and the arch pages then change without
    // travelling any distance.
    if (const host::Camera* cam = host::Camera::main()) {
        witnessHEIGHT = cam->viewport.height;
        cacheTwiceOrthoSize = 2 * cam->orthographicSize * witnessHEIGHT;
        HeightWorldFromTwiceOrthoSize =
            cam->orthographicSize * 0.25f * (REFERENCE_HEIGHT / static_cast<float>(host::Input::screenHeight()));
    }
    playVideoRequested = playingVideo = false;
    pc = menu::loadLevels();

    audioMixerVolumeTargetSpeed = VOLUME_APPROACH;
    audioMixerVolume = audioMixerVolumeTarget = MUSIC_LEVEL_DB;
    applyVolume(audioMixerVolume);

    if (BACKGROUND_OBJECT)
        if (auto* image = BACKGROUND_OBJECT->getComponent<host::Image>()) backgroundMaterial = image->material;
    backgroundScrollProperty = host::propertyId("_ScrollY");
    percentUvFromBackground = FIRST_SCROLL_FROM;
    percentUvTargetBackground = SCROLL_OF_START;
    setActive(GObtDown, true);
    setActive(GObtUp, true);
    setActive(BACKGROUND_OBJECT, true);

    auto& store = host::prefs();
    if (!store.hasKey(data::keys::usefinterval)) store.setInt(data::keys::usefinterval, 1);
    // A stored value outside 1 to 3 is shown clamped but not rewritten: 0 reads "Input 1" and 7
    // reads "Input 3".
    showInput(std::clamp(store.getInt(data::keys::inputType), INPUT_MIN, INPUT_MAX));

    videoEndButtonLabel1 = childText(videoEndButtonText1, "TextTheEnd1");
    videoEndButtonLabel2 = childText(videoEndButtonText2, "TextTheEnd2");
    videoEndButtonLabel3 = childText(videoEndButtonText3, "TextTheEnd3");
    host::Text* bonusLabels[] = {videoEndButtonLabel1, videoEndButtonLabel2, videoEndButtonLabel3};
    const common::Language lang = menu::deviceLanguage();
    for (int i = 0; i < 3; ++i)
        if (bonusLabels[i]) bonusLabels[i]->text = std::string(menu::BONUS_VIDEO.in(lang)) + " " + std::to_string(i + 1);

    setLabel(pleaseWaitLoadingButtonText, menu::PLEASE_WAIT.in(lang));
    setLabel(selectALevelButtonText, menu::SELECT_A_LEVEL.in(lang));
    setLabel(touchToPlayButtonText, menu::TOUCH_TO_PLAY.in(lang));

    // Has to follow the label lookups above, because the redraw also colours the three bonus
    // labels.
    refreshLevelButtons();
}

void MenuController::update()
{
    if (audioMixerVolumeTarget != audioMixerVolume) {
        // Each frame closes a share of the remaining gap: at 0.02 s a frame that is 0.02 * 0.95 =
        // 0.019, or 1.9%. The clamp stops a very long frame from overshooting the target.
        audioMixerVolume += (audioMixerVolumeTarget - audioMixerVolume) *
                            std::clamp(host::Time::deltaTime() * audioMixerVolumeTargetSpeed, 0.0f, 1.0f);
        applyVolume(audioMixerVolume);
    }
    runState();
}

void MenuController::runState()
{
    // One state is handled per frame, so a single release of back can't both open the quit
    // question and close it again.
    const bool back = host::Input::backReleased();
    switch (fsm) {
    case MenuState::INIT:
        // INIT lasts one frame: it shows the three layout panels, hides the ship and quit panels
        // and starts the fade-in.
        fsm = MenuState::SCREEN_START;
        setActive(canvasGroupStartScreen, true);
        setActive(canvasGroupSelectLevel, true);
        setActive(canvasGroupArch, true);
        setActive(canvasGroupSelectShip, false);
        setActive(canvasGroupQuitYesNo, false);
        startSequence(fadeFromTo(canvasGroupAllForFade, 0, 1));
        break;
    case MenuState::SCREEN_START:
        // Back wins over a requested video, and the scroll moves only when neither is pending, so
        // it stands still behind the quit question.
        if (back) {
            setActive(canvasGroupQuitYesNo, true);
            oldfsm = MenuState::SCREEN_START;
            fsm = MenuState::EXIT_TO_QUIT;
        } else if (playVideoRequested) {
            playVideoRequested = false;
            fsm = MenuState::PLAY_VIDEO;
            startSequence(fadeFromTo(canvasGroupStartScreen, 1, 0));
        } else {
            scrollStep();
        }
        break;
    case MenuState::PLAY_VIDEO:
        playingVideo = true;
        fsm = MenuState::PLAYING_VIDEO;
        break;
    case MenuState::PLAYING_VIDEO:
        if (!playingVideo || back || host::Input::pointerDown()) {
            fsm = MenuState::INIT;
            startSequence(fadeFromTo(canvasGroupStartScreen, 1, 0));
        }
        break;
    case MenuState::SELECT_SHIP: break;
    case MenuState::EXIT_TO_QUIT:
        if (back) backFromQuitButton();
        break;
    }
}

// ---- the vertical layout

void MenuController::scrollStep()
{
    if (percentUvFromBackground == percentUvTargetBackground) return;
    const float s = percentUvTargetBackground - percentUvFromBackground >= 0 ? 1.0f : -1.0f;
    percentUvFromBackground += s * host::Time::deltaTime() * SCROLL_SPEED;
    const float after = percentUvTargetBackground - percentUvFromBackground;
    // A changed sign means the step went past the target. From 0.99 toward 1, a 0.04 s frame adds
    // 0.02 and gives 1.01, which is set back to exactly 1, so the equality test above can end the
    // scroll.
    if ((after >= 0 ? 1.0f : -1.0f) != s) percentUvFromBackground = percentUvTargetBackground;
    placePanels(percentUvFromBackground);
}

void MenuController::placePanels(float scroll)
{
    if (backgroundMaterial) backgroundMaterial->setFloat(backgroundScrollProperty, 2 * scroll);
    const float H = static_cast<float>(host::Input::screenHeight());
    // With a screen height of H, scroll 0.5 puts the start screen at 0.5H, the grid at -0.5H and
    // the arch at 1.5H. Scroll 1 lowers all three by H, bringing the arch to 0.5H; scroll 0 raises
    // them by H, bringing the grid there.
    const float startY = (2 * scroll - 0.5f - 1) * -H;
    setY(canvasGroupStartScreen, startY);
    setY(canvasGroupSelectLevel, (2 * scroll - 0.5f) * -H);
    setY(canvasGroupArch, startY + H);
}

void MenuController::downButton() { moveLayout(-1); }
void MenuController::upButton() { moveLayout(+1); }

// One step down (-1, toward the grid) or up (+1, toward the arch panel).
void MenuController::moveLayout(int step)
{
    if (isSelecting || isMoving) return;
    click();
    // Already at that end: the click sounds but nothing moves. Past this test a non-zero position
    // means a step back to the middle.
    if (startScreenPosition == step) return;
    const int was = startScreenPosition;
    startScreenPosition += step;
    host::GameObject* leaving = step < 0 ? GObtUp : GObtDown;  // the arrow pointing back
    host::GameObject* onward = step < 0 ? GObtDown : GObtUp;   // the arrow pointing further
    if (was != 0) setArrowUsable(leaving, true);               // back to the middle
    else setArrowUsable(onward, false);                        // at the end now
    const float textTarget = startScreenPosition == 0 ? 1.0f : 0.0f;
    fadeArrowText(flickOf(GObtDown), textTarget);
    fadeArrowText(flickOf(GObtUp), textTarget);
    // Starts from the resting place of the position being left, even in mid-scroll: up, and then
    // down at 0.7, jumps to 1 and runs back to 0.5.
    percentUvFromBackground = scrollOf(was);
    percentUvTargetBackground = scrollOf(startScreenPosition);
}

// ---- arch pages

void MenuController::leftArchButton()
{
    if (isSelecting || isFading || isMoving) return;
    // Raised here, before the sequence starts, and lowered by the sequence at its end, so a second
    // press during a slide does nothing.
    isSelecting = true;
    startSequence(doTheLateralSlidingArch(-1));
}

void MenuController::rightArchButton()
{
    if (isSelecting || isFading || isMoving) return;
    isSelecting = true;
    startSequence(doTheLateralSlidingArch(+1));
}

host::Sequence MenuController::doTheLateralSlidingArch(int deltax)
{
    const int n = static_cast<int>(rectCanvasGroupArchMiddles.size());
    // With no pages the sequence must still lower isSelecting, or the arrows would stay blocked.
    if (n == 0) {
        isSelecting = false;
        co_return;
    }
    const float W = cacheTwiceOrthoSize * RATIOSCREENS7;
    from = archMiddle0Position;
    // A slide of +1 shows the previous page and -1 the next, wrapping round: with 3 pages, +1 from
    // page 0 gives -1, which becomes 2.
    int next = deltax > 0 ? from - 1 : from + 1;
    if (next < 0) next = n - 1;
    if (next > n - 1) next = 0;
    archMiddle0Position = next;
    const float side = deltax > 0 ? W : -W;
    // Parks the pages on the side where the new one enters. The page being left is parked too, but
    // the loop's first pass puts it back at 0 before a frame is shown.
    for (int i = 0; i < n; ++i)
        if (i != next) setLocalX(rectCanvasGroupArchMiddles[static_cast<std::size_t>(i)], side);
    const common::KeyedCurve leaving{{0, 0}, {SLIDE_SECONDS, -side}};
    const common::KeyedCurve arriving{{0, side}, {SLIDE_SECONDS, 0}};
    host::RectTransform* out = rectCanvasGroupArchMiddles[static_cast<std::size_t>(from)];
    host::RectTransform* in = rectCanvasGroupArchMiddles[static_cast<std::size_t>(next)];
    for (float t = 0; t < SLIDE_SECONDS; t += host::Time::deltaTime()) {
        if (out != in) setLocalX(out, leaving.evaluate(t));
        setLocalX(in, arriving.evaluate(t));
        co_await host::nextFrame();
    }
    // The loop ends once t reaches SLIDE_SECONDS, without placing the pages for that time, so the
    // end positions are set here exactly.
    if (out != in) setLocalX(out, leaving.evaluate(SLIDE_SECONDS));
    setLocalX(in, arriving.evaluate(SLIDE_SECONDS));
    isSelecting = false;
}

// ---- the level grid

void MenuController::refreshLevelButtons()
{
    // Cleared first, so a button that isn't found stays null and selectLevelButton() refuses it.
    levelsButtonText.assign(menu::LEVEL_BUTTONS, nullptr);
    for (int i = 0; i < menu::LEVEL_BUTTONS; ++i) drawLevelButton(i);
    const bool open[] = {isAtLeastAllMedals1(), isAtLeastAllMedals2(), isAtLeastAllMedals3()};
    // The bonus buttons are opened or closed before their labels are recoloured, since the colour
    // depends on interactable.
    for (int k = 0; k < 3; ++k)
        if (host::Button* b = buttonOf(bonusButton(k))) b->interactable = open[k];
    for (int k = 0; k < 3; ++k) preUnVideoEndButton(k);
}

void MenuController::drawLevelButton(int i)
{
    const std::string key = data::keys::levelUnlockKey(i + 1);
    // Grid buttons are found by name, and that name is the unlock key of the 1-based button, so
    // renaming either one breaks the link.
    host::Transform* found = gridLayerGroupSelectLevel ? gridLayerGroupSelectLevel->transform().find(key) : nullptr;
    if (!found) {
        host::logError("Level grid: no button \"" + key + "\"");
        return;
    }
    host::GameObject& button = found->gameObject();
    levelsButtonText[static_cast<std::size_t>(i)] = &button;

    auto& store = host::prefs();
    int state = 0;
    if (store.hasKey(key)) state = store.getInt(key);
    else store.setInt(key, 0);
    // The first level is always open (a fresh store creates its key as 0), and only an open
    // level is the gold "last chosen": a locked one started from the command line stays locked.
    if (i == 0 && state == 0) state = 1;
    // Levels count from 0 and buttons from 1: current level 4 turns button 5 gold. This state 2 is
    // worked out for drawing and isn't stored.
    if (state == 1 && i == store.getInt(data::keys::currentLevel)) state = 2;

    struct Look {
        const host::Sprite* sprite;
        bool interactable;
        host::Color label;
    };
    const Look looks[] = {{&levelLockedSprite, false, LABEL_LOCKED}, {&levelUnlockSprite, true, LABEL_UNLOCKED},
                          {&levelLastSelectedSprite, true, LABEL_SELECTED}};
    if (state < 0 || state > 2) return; // an unknown stored state leaves the button as it is
    const Look& look = looks[state];
    if (auto* image = button.getComponent<host::Image>()) image->sprite = *look.sprite;
    if (auto* b = button.getComponent<host::Button>()) b->interactable = look.interactable;
    for (int k = 1; k <= menu::MEDALS; ++k) {
        host::Transform* medal = button.transform().find("ImageMedal" + std::to_string(k));
        if (!medal) continue;
        // A locked level hides its medals whatever is stored. An open one shows a medal only at
        // exactly 1, while the all-medals queries take any non-zero value.
        if (auto* image = medal->gameObject().getComponent<host::Image>())
            image->setEnabled(state != 0 && store.getInt(data::keys::levelMedalKey(i + 1, k)) == 1);
    }
    if (host::Text* label = childText(&button, "Text")) label->color = look.label;
}

// ---- level choice, quick play and loading

void MenuController::selectLevelButton(int idlevel)
{
    // The list is empty until the first redraw, so this range test also turns away a call made
    // before start().
    if (idlevel < 1 || idlevel > static_cast<int>(levelsButtonText.size())) {
        host::logError("btSelectLevel: no level button " + std::to_string(idlevel));
        return;
    }
    host::Button* b = buttonOf(levelsButtonText[static_cast<std::size_t>(idlevel - 1)]);
    if (!b || !b->interactable) return;
    click();
    host::prefs().setInt(data::keys::currentLevel, idlevel - 1);
    setActive(canvasGroupStartScreen, false);
    setActive(canvasGroupSelectLevel, false);
    // Only the music channel is silenced; audioMixerVolume keeps its value, and startMusic() sets
    // the channel again on return.
    setMusicLevel(common::VOLUME_SILENT_DB);
    if (audioLevelMusic) audioLevelMusic->stop();
    setActive(canvasGroupSelectShip, true);
    setActive(canvasGroupArch, false);
    setActive(GObtDown, false);
    setActive(GObtUp, false);
    setActive(BACKGROUND_OBJECT, false);
    fsm = MenuState::SELECT_SHIP;
}

// Undoes selectLevelButton() panel by panel. Neither handler changes the scroll, so the layout
// reappears where the player left it, and going to SCREEN_START instead of INIT skips the opening
// fade. The redraw moves the gold tile to the level just chosen.
void MenuController::backFromShipSelectButton()
{
    setActive(canvasGroupStartScreen, true);
    setActive(canvasGroupSelectLevel, true);
    setActive(canvasGroupArch, true);
    setActive(GObtDown, true);
    setActive(GObtUp, true);
    setActive(BACKGROUND_OBJECT, true);
    setActive(canvasGroupSelectShip, false);
    startMusic();
    refreshLevelButtons();
    fsm = MenuState::SCREEN_START;
}

void MenuController::quickPlayButton()
{
    if (avoidRepeat) return;
    click();
    auto& store = host::prefs();
    // Quick play skips the ship panel, so it fills in level 0 where none is stored and turns a
    // currentPERSO of 0 into 1.
    if (!store.hasKey(data::keys::currentLevel)) store.setInt(data::keys::currentLevel, 0);
    if (store.getInt(data::keys::currentPERSO) == 0) store.setInt(data::keys::currentPERSO, 1);
    // Stops fades and slides that would write to the same panels. It has to precede
    // startSequence(), or the load itself would be stopped.
    stopAllSequences();
    startSequence(loadInGameScene(common::LEVEL_SCENE));
}

// Three fades of one second each run in turn: the panels out, the wait screen in, then the
// background and music out. Only then does the load begin. All use unscaled time, so the time
// scale doesn't affect them. The scene name is taken by value because it's used long after the
// caller has returned.
host::Sequence MenuController::loadInGameScene(std::string scene)
{
    host::CanvasGroup* faded[] = {canvasGroupStartScreen, canvasGroupSelectLevel, canvasGroupSelectShip, canvasGroupArch,
                                  upDownGroup};
    // Input to the panels is cut before the first fade, so that a half-faded panel doesn't still
    // take presses.
    for (host::CanvasGroup* g : faded)
        if (g) g->interactable = false;
    if (avoidRepeat) {
        co_await host::nextFrame();
        co_return;
    }
    avoidRepeat = true;
    float p = 1;
    // Made transparent before it's activated further down, so it doesn't flash up at full
    // strength.
    if (grPleaseWaitLoading) grPleaseWaitLoading->alpha = 0;
    if (tipOfTheDayText)
        if (const data::LevelRecord* record = menu::levelRecord(pc, host::prefs().getInt(data::keys::currentLevel)))
            tipOfTheDayText->text = record->Objective2;

    while (p > 0) {
        p = std::max(0.0f, p - host::Time::unscaledDeltaTime());
        for (host::CanvasGroup* g : faded)
            if (g) g->alpha = p;
        co_await host::nextFrame();
    }
    p = 1;
    setActive(grPleaseWaitLoading, true);
    while (p > 0) {
        p = std::max(0.0f, p - host::Time::unscaledDeltaTime());
        if (grPleaseWaitLoading) grPleaseWaitLoading->alpha = 1 - p;
        co_await host::nextFrame();
    }
    p = 1;
    // The target goes silent too; otherwise update() would keep pulling the volume back up while
    // this loop lowers it.
    audioMixerVolumeTarget = common::VOLUME_SILENT_DB;
    const float V = audioMixerVolume;
    while (p > 0) {
        p = std::max(0.0f, p - host::Time::unscaledDeltaTime());
        if (grBKG) grBKG->alpha = p;
        audioMixerVolume = V + (common::VOLUME_SILENT_DB - V) * std::clamp(1 - p, 0.0f, 1.0f);
        setMusicLevel(audioMixerVolume);
        co_await host::nextFrame();
    }
    if (audioLevelMusic) audioLevelMusic->stop();
    auto op = host::scenes().loadAsync(scene); // a refused load is logged and ends at once
    auto done = [op] { return op->isDone; };
    co_await host::until(done);
}

// ---- videos

host::Sequence MenuController::playMovie(std::string videoPath)
{
    auto& screen = host::video::Screen::instance();
    screen.play(videoPath);
    co_await screen.untilEnded();
}

host::Sequence MenuController::playVideoCoroutine(std::string videoPath)
{
    co_await playMovie(std::move(videoPath));
    co_await host::endOfFrame();
    host::log("Video playback completed.");
    startMusic();
}

void MenuController::dontPlayVideoButMusic() { startMusic(); }

void MenuController::videoIntroButton()
{
    click();
    // The present level becomes the target and the current one drops to silence, so update()
    // brings the sound back gradually. The two lines can't be swapped, or the target would be
    // silence as well.
    audioMixerVolumeTarget = audioMixerVolume;
    audioMixerVolume = common::VOLUME_SILENT_DB;
    startSequence(playMovie(INTRO_VIDEO));
}

void MenuController::playBonus(const char* videoPath)
{
    click();
    startSequence(playMovie(videoPath));
}

void MenuController::videoEndButton1() { playBonus(BONUS_VIDEOS[0]); }
void MenuController::videoEndButton2() { playBonus(BONUS_VIDEOS[1]); }
void MenuController::videoEndButton3() { playBonus(BONUS_VIDEOS[2]); }

// Bonus button idbt + 1: 0 is the first, 1 the second, any other the third.
int MenuController::bonusIndex(int idbt) { return idbt == 0 ? 0 : idbt == 1 ? 1 : 2; }

host::GameObject* MenuController::bonusButton(int idbt) const
{
    host::GameObject* buttons[] = {videoEndButtonText1, videoEndButtonText2, videoEndButtonText3};
    return buttons[bonusIndex(idbt)];
}

host::Text* MenuController::bonusLabel(int idbt) const
{
    host::Text* labels[] = {videoEndButtonLabel1, videoEndButtonLabel2, videoEndButtonLabel3};
    return labels[bonusIndex(idbt)];
}

void MenuController::preVideoIntroButton()
{
    if (host::Text* t = childText(videoIntroButtonText, "Text")) t->color = VIDEO_LABEL_LIT;
}

void MenuController::preUnVideoIntroButton()
{
    if (host::Text* t = childText(videoIntroButtonText, "Text")) t->color = VIDEO_LABEL_OPEN;
}

void MenuController::preVideoEndButton(int idbt)
{
    if (host::Text* t = bonusLabel(idbt)) t->color = VIDEO_LABEL_LIT;
}

// Gives the label its resting colour, which depends on whether the button is open;
// refreshLevelButtons() uses it for the first colouring too.
void MenuController::preUnVideoEndButton(int idbt)
{
    host::Button* b = buttonOf(bonusButton(idbt));
    if (host::Text* t = bonusLabel(idbt)) t->color = b && b->interactable ? VIDEO_LABEL_OPEN : VIDEO_LABEL_CLOSED;
}

// ---- input type, quitting, fades, sound

void MenuController::storeInput(int type)
{
    host::prefs().setInt(data::keys::inputType, type);
    showInput(type);
}

void MenuController::showInput(int type)
{
    if (textInput) textInput->text = "Input " + std::to_string(type);
}

void MenuController::quitButton() { host::Input::quit(); }

void MenuController::backFromQuitButton()
{
    setActive(canvasGroupQuitYesNo, false);
    // oldfsm was saved when the question opened, so the menu resumes that state and a halted
    // scroll carries on, without INIT's fade.
    fsm = oldfsm;
}

host::Sequence MenuController::fadeFromTo(host::CanvasGroup* cg, float fromAlpha, float toAlpha)
{
    // Blocks the arch arrows for as long as the fade runs, which at 0.5 per second is 2 seconds,
    // even when cg is null.
    isFading = true;
    const common::KeyedCurve curve{{0, fromAlpha}, {1, toAlpha}};
    float t = 0;
    while (t < 1) {
        if (cg) cg->alpha = curve.evaluate(t);
        t += host::Time::deltaTime() * FADE_SPEED;
        co_await host::nextFrame();
    }
    if (cg) cg->alpha = curve.evaluate(1);
    isFading = false;
}

void MenuController::setSoundAndMusic()
{
    const menu::SwitchCeilings ceilings = menu::storedSwitchCeilings();
    audioMixerVolumeFromPauseFX = ceilings.effects;
    audioMixerVolumeFromPauseMUSIC = ceilings.music;
}

void MenuController::setMusicLevel(float level) { menu::setMusicLevel(audioMixerVolumeFromPauseMUSIC, level); }

void MenuController::applyVolume(float level)
{
    setMusicLevel(level);
    host::audio::Mixer::instance().setFloat("volumeFXParam", common::mixerLevel(audioMixerVolumeFromPauseFX, level));
}

void MenuController::startMusic()
{
    if (audioLevelMusic) audioLevelMusic->play();
    // The level is set again because selectLevelButton() leaves the music channel silent.
    setMusicLevel(MUSIC_LEVEL_DB);
}

void MenuController::click()
{
    if (soundClick) soundClick->play();
}

// ---- level progress

bool MenuController::isAtLeastAllMedals1() const { return menu::allLevelsHoldMedal(1); }
bool MenuController::isAtLeastAllMedals2() const { return menu::allLevelsHoldMedal(2); }
bool MenuController::isAtLeastAllMedals3() const { return menu::allLevelsHoldMedal(3); }

// Wipes without asking; askResetLevelsButton() puts the question, and its confirm handler ends up
// here.
void MenuController::resetLevelsButton()
{
    menu::resetLevels();
    refreshLevelButtons();
}

void MenuController::askResetLevelsButton() { setActive(canvasGroupResetYesNo, true); }

void MenuController::resetLevelsConfirmedButton()
{
    setActive(canvasGroupResetYesNo, false);
    resetLevelsButton();
}

void MenuController::resetLevelsCancelledButton() { setActive(canvasGroupResetYesNo, false); }

void MenuController::unlockLevelsButton1()
{
    // Medal 1 everywhere opens the first bonus video on the redraw; the second and third stay
    // closed.
    menu::unlockLevels(1, 0, 0);
    refreshLevelButtons();
}

void MenuController::unlockLevelsButton2()
{
    menu::unlockLevels(1, 1, 0);
    refreshLevelButtons();
}

void MenuController::unlockLevelsButton3()
{
    menu::unlockLevels(1, 1, 1);
    refreshLevelButtons();
}

void MenuController::unlockRndLevelsButton()
{
    // Locked levels get no medal, so the first bonus video opens only if the draw happens to open
    // all 30 levels.
    menu::unlockRandomLevels();
    refreshLevelButtons();
}
