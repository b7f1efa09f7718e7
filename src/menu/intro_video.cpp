#include "menu/intro_video.hpp"

#include "host/core/log.hpp"
#include "host/core/world.hpp"
#include "menu/menu_controller.hpp"

void IntroVideo::awake()
{
    host::World& world = gameObject().world();
    if (world.findAllWithTag(TAG).size() > 1) {
        if (e) e->dontPlayVideoButMusic();
        world.destroy(gameObject());
    }
    world.keepOnLoad(gameObject());
    if (introVideoPlayed) return;
    introVideoPlayed = true;
    // The menu runs the video: its sequence goes with the menu if the scene changes meanwhile.
    if (e) e->startSequence(e->playVideoCoroutine(MenuController::INTRO_VIDEO));
    else host::logError("PlayIntroVideoAtFirst: no menu to play the intro with");
}
