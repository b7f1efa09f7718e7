/*
 * Sets up the splash: a camera, a canvas with the title, a ship picture and the waiting text, and
 * the components that animate them. Everything is wired here and then left to run: TextTyper gets
 * the waiting label, and Fade, on the picture's object, gets the same label and the splash sound.
 */
#include "scenes/splash_scene.hpp"

#include "host/render/camera.hpp"
#include "host/render/sprite.hpp"
#include "host/ui/canvas.hpp"
#include "menu/menu_texts.hpp"
#include "menu/launch_sound_flags.hpp"
#include "scenes/ui_build.hpp"
#include "ui/fade.hpp"
#include "ui/text_typer.hpp"

namespace scenes {

namespace {
using namespace ui;

const host::Color CLEAR{0.02f, 0.03f, 0.07f, 1};
constexpr host::Vec2 TITLE_AT{0, -500}, TITLE_SIZE{1400, 300};
constexpr int TITLE_FONT = 220;
const host::Color TITLE_INK{1, 0.86f, 0.3f, 1};
constexpr host::Vec2 PICTURE_AT{0, -1250}, PICTURE_SIZE{1000, 800};
constexpr host::Vec2 LOADING_AT{0, -1900}, LOADING_SIZE{1300, 160};
constexpr int LOADING_FONT = 80;
constexpr int SHIP_FRAME = 7; // upright, thruster lit
// The loading label types itself out over the whole splash, so its second half shows it growing.
constexpr float LOADING_LETTER_PAUSE = 0.18f;
} // namespace

void buildSplashScene(host::World& w)
{
    host::GameObject& cam = w.create("Main Camera");
    cam.setTag(host::Camera::mainTag);
    cam.addComponent<host::Camera>().backgroundColor = CLEAR;
    w.create("FirstTime").addComponent<LaunchSoundFlags>();

    host::GameObject& canvas = w.create("CanvasSplash");
    canvas.addComponent<host::Canvas>();
    host::Text& title = label(w, "txtTitle", box(w, "Title", canvas, TITLE_AT, TITLE_SIZE), TITLE_FONT);
    title.text = "SKYVALE";
    title.color = TITLE_INK;
    host::GameObject& picture = box(w, "SplashPicture", canvas, PICTURE_AT, PICTURE_SIZE);
    auto& image = picture.addComponent<host::Image>();
    const auto ship = host::loadSheet("Sprites/Ships/Orvel", 40, 32);
    // Frame 7 is the eighth, so the sheet must hold at least eight frames; with fewer the image
    // keeps no sprite and the scene is still built. The size is cast because SHIP_FRAME is signed.
    if (static_cast<int>(ship.size()) > SHIP_FRAME) image.sprite = ship[SHIP_FRAME];
    image.raycastTarget = false;
    host::Text& loading = label(w, "txtLoading", box(w, "Loading", canvas, LOADING_AT, LOADING_SIZE), LOADING_FONT);
    // The whole sentence, in the device's language, is already in the label when the typer is
    // given it.
    loading.text = menu::PLEASE_WAIT.in(menu::deviceLanguage());
    auto& typer = loading.gameObject().addComponent<TextTyper>();
    typer.textComp = &loading;
    typer.letterPause = LOADING_LETTER_PAUSE;
    // Fade shares the object of the image made above, while the label and sound, which live
    // elsewhere, are passed as pointers.
    auto& fade = picture.addComponent<Fade>();
    fade.loadingText = &loading;
    fade.audioSplash = &sound(w, canvas, "audioSplash", "Sounds/Splash");
}

} // namespace scenes
