/*
 * Ties each scene's name to the function that builds it; the debrief is wrapped in a lambda so
 * that it is called with the world alone.
 */
#include "scenes/scenes.hpp"

#include "common/scene_names.hpp"
#include "scenes/debrief_scene.hpp"
#include "scenes/level_scene.hpp"
#include "scenes/menu_scene.hpp"
#include "scenes/splash_scene.hpp"

namespace scenes {

void registerScenes(host::Scenes& scenes)
{
    scenes.add(common::SPLASH_SCENE, buildSplashScene); // first: a plain start begins here
    scenes.add(common::MENU_SCENE, buildMenuScene);
    scenes.add(common::LEVEL_SCENE, buildLevelScene);
    scenes.add(common::DEBRIEF_SCENE, [](host::World& w) { buildDebriefScene(w); });
}

} // namespace scenes
