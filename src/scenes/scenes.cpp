#include "scenes/scenes.hpp"

#include "scenes/debrief_placeholder.hpp"
#include "scenes/level_scene.hpp"
#include "scenes/menu_scene.hpp"
#include "scenes/splash_scene.hpp"

namespace scenes {

void registerScenes(host::Scenes& scenes)
{
    scenes.add(SPLASH_SCENE, buildSplashScene); // first: a plain start begins here
    scenes.add(MENU_SCENE, buildMenuScene);
    scenes.add(LEVEL_SCENE, buildLevelScene);
    scenes.add(DEBRIEF_SCENE, buildDebriefPlaceholder);
}

} // namespace scenes
