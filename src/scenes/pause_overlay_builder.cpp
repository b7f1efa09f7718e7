/*
 * Builds the object tree of the paused level in one pass and hands the controller and the overlay
 * component pointers to the parts they work with later. Everything hangs from one stretched group
 * under the canvas, except the loading notice, which sits beside it. Clicks travel through lambdas
 * that hold references to the controller, the overlay component or the assist panel, so those must
 * outlive the buttons. The helpers run in a fixed order, because the assist step reads controller
 * fields that earlier steps fill in.
 */
#include "scenes/pause_overlay_builder.hpp"

#include <iterator>
#include <string>
#include <vector>

#include "data/pilot.hpp"
#include "host/ui/focus.hpp"
#include "host/ui/group.hpp"
#include "level/pause_overlay.hpp"
#include "level/level_controller.hpp"
#include "common/language.hpp"
#include "host/input/input.hpp"
#include "scenes/assist_panel_builder.hpp"
#include "scenes/ui_build.hpp"
#include "ui/assist_panel.hpp"
#include "ui/assist_texts.hpp"
#include "ui/pilot_portrait_animator.hpp"

namespace scenes {

namespace {

using namespace scenes::ui;
using host::TextAnchor;

// Canvas reference units (1440 x 2560).
// Taller than its buttons need: the mission and bonus goal stand under the title, and the
// foot of the panel (below y -700) is free for more switches.
constexpr host::Vec2 PANEL_SIZE{1200, 2000};
constexpr host::Vec2 TEXT_BOX{1040, 160}, MESSAGE_BOX{1040, 420};
constexpr host::Vec2 BIG_BUTTON{300, 300}, BUTTON{220, 220};
constexpr host::Vec2 RUZU_SIZE{320, 320};
constexpr int TITLE_FONT = 80, NAME_FONT = 64, OBJECTIVE_FONT = 46, MESSAGE_FONT = 60, LABEL_FONT = 44, NOTICE_FONT = 72;
// Distance of the two button columns from the middle: a 220-wide button at 260 spans 150 to 370,
// so its inner edge lines up with the side of the 300-wide play button.
constexpr float ROW_X = 260;
constexpr float SLIDE_SPEED = 2;
constexpr int RUZU_FRAME = 32;
// Spans x -510 to -370, while the title box starts at 90 - 440 = -350: only 20 units part them.
constexpr host::Vec2 PORTRAIT_SIZE{140, 140}, PORTRAIT_AT{-440, 865};
// The title stands right of the pilot's portrait, never under it.
constexpr host::Vec2 TITLE_BOX{880, 160}, TITLE_AT{90, 870};
// The level's goals between the title and the tip: the mission, then the bonus in gold.
constexpr host::Vec2 MISSION_BOX{1040, 180}, MISSION_AT{0, 680}, BONUS_BOX{1040, 130}, BONUS_AT{0, 520};
// The three texts stack tightly: mission 590 to 770, bonus 455 to 585, tip 190 to 430, then the
// play button's top edge at 150. Making one taller means moving its neighbours.
constexpr host::Vec2 TIP_BOX{1040, 240}, TIP_AT{0, 310};
constexpr int PORTRAIT_FRAME = 20;
constexpr float PORTRAIT_FRAMES_PER_SECOND = 2;
constexpr host::Vec2 ASSIST_BUTTON{620, 140};
constexpr float ASSIST_Y = -880; // below the panel's frame
constexpr int ASSIST_FONT = 56;

const host::Color TITLE_COLOR{1, 0.9176f, 0, 1};
const host::Color DIM{0, 0, 0, 0.6f};
// Lets 15% of the picture behind it through, where DIM lets 40% through.
const host::Color NOTICE_BACK{0, 0, 0, 0.85f};

host::Sprite pauseArt(const char* name) { return host::loadSprite(std::string("Sprites/Pause/") + name); }

// The new object fills its parent, so children placed in it use the same coordinates as the
// parent's own. Returning the CanvasGroup lets the caller keep it for fading and still reach the
// object through it.
host::CanvasGroup& group(host::World& w, const char* name, host::GameObject& parent)
{
    host::GameObject& o = w.create(name, &parent);
    stretched(o);
    return o.addComponent<host::CanvasGroup>();
}

// A button with its picture, and a label under it when it has one.
host::Button& labelled(host::World& w, const char* name, host::GameObject& parent, const char* art, host::Vec2 size,
                       host::Vec2 at, std::function<void()> onClick, host::Text** label = nullptr)
{
    host::Button& b = button(w, name, parent, pauseArt(art), std::move(onClick));
    centred(b.gameObject(), size, at);
    if (label) {
        host::Text& t = text(w, "label", b.gameObject(), LABEL_FONT, TextAnchor::UpperCenter);
        // Hangs from the button's bottom edge by its own top edge, 10 units lower. The box is 1040
        // / 2 = 520 wide, so under a button at x -260 it runs from -520 to 0 and stops at the
        // panel's middle.
        placed(t.gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {TEXT_BOX.x / 2, 80}, {0, -10});
        *label = &t;
    }
    return b;
}

// Fills e.pauseGroup, which playYourWay dereferences, so it has to run first. Resuming goes to the
// overlay component; the other clicks go to the controller.
void pauseButtons(host::World& w, host::GameObject& panel, LevelController& e, PauseOverlay& hud)
{
    host::CanvasGroup& g = group(w, "grBtPause", panel);
    host::GameObject& o = g.gameObject();
    // The level's goals and tip, hidden with these buttons while a confirmation asks its question.
    e.txtPauseMission = &text(w, "txtPauseMission", o, OBJECTIVE_FONT, TextAnchor::MiddleCenter);
    centred(e.txtPauseMission->gameObject(), MISSION_BOX, MISSION_AT);
    e.txtPauseBonus = &text(w, "txtPauseBonus", o, OBJECTIVE_FONT, TextAnchor::MiddleCenter, TITLE_COLOR);
    centred(e.txtPauseBonus->gameObject(), BONUS_BOX, BONUS_AT);
    e.pauseMonologueText = &text(w, "txtPauseMonologue", o, OBJECTIVE_FONT, TextAnchor::MiddleCenter);
    centred(e.pauseMonologueText->gameObject(), TIP_BOX, TIP_AT);
    labelled(w, "BtPlay", o, "BtPlay", BIG_BUTTON, {0, 0}, [&hud] { hud.resumePlay(); });
    labelled(w, "btReplay", o, "BtReplay", BUTTON, {-ROW_X, -300}, [&e] { e.replayButton(); });
    labelled(w, "btMainMenu", o, "BtMainMenu", BUTTON, {ROW_X, -300}, [&e] { e.mainMenuButton(); });
    auto imageOf = [](host::Button& b) { return b.gameObject().getComponent<host::Image>(); };
    // The sound and music buttons start with their "On" picture, as no setting is read here. The
    // controller gets the image pointers now and the on and off sprites at the end of
    // buildPauseOverlay.
    e.soundButtonImage = imageOf(labelled(w, "btSounClicked", o, "SoundOn", BUTTON, {-ROW_X, -560}, [&e] { e.sounClickedButton(); }));
    e.musicButtonImage = imageOf(labelled(w, "btMusicClicked", o, "MusicOn", BUTTON, {ROW_X, -560}, [&e] { e.musicClickedButton(); }));
    e.pauseGroup = &g;
}

// Serves both questions: the pointer parameters are references to the controller's own fields, so
// each call fills a different set. Only the confirming button gets a label, and no wording is set
// here.
void confirmation(host::World& w, host::GameObject& panel, const char* name, host::CanvasGroup*& field, host::Text*& message,
                  host::Text*& levelName, const char* confirmName, std::function<void()> confirm, host::Text*& confirmLabel,
                  const char* cancelName, std::function<void()> cancel)
{
    host::CanvasGroup& g = group(w, name, panel);
    host::GameObject& o = g.gameObject();
    levelName = &text(w, "levelName", o, NAME_FONT, TextAnchor::MiddleCenter);
    centred(levelName->gameObject(), TEXT_BOX, {0, 330});
    message = &text(w, "message", o, MESSAGE_FONT, TextAnchor::MiddleCenter, TITLE_COLOR);
    centred(message->gameObject(), MESSAGE_BOX, {0, 60});
    labelled(w, confirmName, o, "BtConfirm", BUTTON, {-ROW_X, -300}, std::move(confirm), &confirmLabel);
    labelled(w, cancelName, o, "BtCancel", BUTTON, {ROW_X, -300}, std::move(cancel));
    // Starts inactive, so the pause buttons in the same area are what the panel shows first.
    o.setActive(false);
    field = &g;
}

void companion(host::World& w, host::GameObject& panel, PauseOverlay& hud)
{
    host::Image& ruzu = image(w, "imgRuzu", panel, {});
    centred(ruzu.gameObject(), RUZU_SIZE, {0, -560});
    ruzu.raycastTarget = false;
    // Invisible at first through its alpha, while the object itself stays active.
    ruzu.gameObject().addComponent<host::CanvasGroup>().alpha = 0;
    hud.ruzuImage = &ruzu;
    hud.ruzuIdleSprites = host::loadSheet("Sprites/Pause/RuzuIdle", RUZU_FRAME, RUZU_FRAME);
    hud.ruzuHitSprites = host::loadSheet("Sprites/Pause/RuzuHit", RUZU_FRAME, RUZU_FRAME);
}

// The pilot flying this level, beside the title, moving while the game stands still.
void pilotPortrait(host::World& w, host::GameObject& panel)
{
    host::Image& portrait = image(w, "imgPausePerso", panel, {});
    centred(portrait.gameObject(), PORTRAIT_SIZE, PORTRAIT_AT);
    portrait.raycastTarget = false;
    auto& anim = portrait.gameObject().addComponent<PilotPortraitAnimator>();
    std::vector<host::Sprite>* sets[] = {&anim.sprites1, &anim.sprites2, &anim.sprites3, &anim.sprites4, &anim.sprites5};
    // Stops the build when the number of pilots and of sprite fields differ. It can't notice a
    // changed order: sets[i] must stay the field meant for PILOTS[i].
    static_assert(std::size(sets) == data::PILOTS.size());
    for (std::size_t i = 0; i < std::size(sets); ++i) *sets[i] = host::loadSheet(data::PILOTS[i].faces(), PORTRAIT_FRAME, PORTRAIT_FRAME);
    anim.speedSprites = PORTRAIT_FRAMES_PER_SECOND;
}

// Under the panel, with the pause buttons (a confirmation hides it with them), the way to the
// assist settings; its panel lies over the whole overlay.
void playYourWay(host::World& w, host::GameObject& overlay, LevelController& e)
{
    const common::Language lang = common::chooseLanguage(host::Input::deviceLanguage());
    AssistPanel& assist = buildAssistPanel(w, overlay, lang);
    // Both pointers must already be set: pauseButtons fills the first, buildPauseOverlay the
    // second.
    assist.cover.covered = {&e.pauseGroup->gameObject(), &e.tDynMissionPause->gameObject()};
    host::Button& b = scenes::ui::button(w, "btAssist", e.pauseGroup->gameObject(), {}, {}, [&assist] { assist.showButton(); }, std::string(assist_texts::OPEN.in(lang)), ASSIST_FONT);
    centred(b.gameObject(), ASSIST_BUTTON, {0, ASSIST_Y});
}

// A child of the canvas, not of the overlay, so deactivating the overlay leaves the notice as it
// is.
void loadingNotice(host::World& w, host::GameObject& canvas, LevelController& e)
{
    host::CanvasGroup& g = group(w, "grPleaseWaitLoading", canvas);
    g.gameObject().addComponent<host::Image>().color = NOTICE_BACK;
    e.tPleaseWaitLoading = &text(w, "tPleaseWaitLoading", g.gameObject(), NOTICE_FONT, TextAnchor::MiddleCenter);
    stretched(e.tPleaseWaitLoading->gameObject());
    e.grPleaseWaitLoading = &g;
}

} // namespace

void buildPauseOverlay(host::World& w, host::GameObject& canvas, LevelController& e)
{
    host::CanvasGroup& all = group(w, "hudPause", canvas);
    host::GameObject& overlay = all.gameObject();
    host::CanvasGroup& quit = group(w, "BKGquit", overlay);
    quit.gameObject().addComponent<host::Image>().color = DIM;

    host::Image& panelImage = image(w, "PausePanel", overlay, pauseArt("Panel"));
    host::GameObject& panel = panelImage.gameObject();
    centred(panel, PANEL_SIZE);
    panelImage.raycastTarget = true; // the panel keeps touches off the game's own button
    PauseOverlay& hud = panel.addComponent<PauseOverlay>();
    // The keys and the pad move among the overlay's buttons while the level stands paused.
    panel.addComponent<host::FocusNavigator>().wanted = [] { return LevelController::gameState == GameState::Pausing; };
    hud.speed = SLIDE_SPEED;
    hud.canvasGrFadeAll = &all;
    hud.canvasGrFadeBKGquit = &quit;

    // Belongs to the panel rather than to the pause buttons' group, so hiding that group for a
    // confirmation leaves the title standing.
    e.tDynMissionPause = &text(w, "tDynMissionPause", panel, TITLE_FONT, TextAnchor::MiddleCenter, TITLE_COLOR);
    centred(e.tDynMissionPause->gameObject(), TITLE_BOX, TITLE_AT);

    pauseButtons(w, panel, e, hud);
    confirmation(w, panel, "grBtConfirmReplay", e.confirmReplayGroup, e.tMsgRestartGame, e.textDynamicMissionConfirmReplayText,
                 "btReplayConfirmed", [&e] { e.replayConfirmedButton(); }, e.tRestartGame, "btReplayCancelled",
                 [&e] { e.replayCancelledButton(); });
    confirmation(w, panel, "grBtConfirmMainMenu", e.confirmMainMenuGroup, e.tMsgQuitGame, e.textDynamicMissionConfirmMainMenuText,
                 "btMainMenuConfirmed", [&e] { e.mainMenuConfirmedButton(); }, e.tQuitGame, "btMainMenuCancelled",
                 [&e] { e.mainMenuCancelledButton(); });
    companion(w, panel, hud);
    pilotPortrait(w, panel);
    // Comes after the title and pauseButtons, since it uses the objects both have stored in the
    // controller.
    playYourWay(w, overlay, e);

    e.soundOnSprite = pauseArt("SoundOn");
    e.soundOffSprite = pauseArt("SoundOff");
    e.musicOnSprite = pauseArt("MusicOn");
    e.musicOffSprite = pauseArt("MusicOff");
    e.hudPause = &overlay;
    e.hud = &hud;
    loadingNotice(w, canvas, e);
}

} // namespace scenes
