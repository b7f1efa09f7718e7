#include "scenes/scenes.hpp"

#include "scenes/debrief_scene.hpp"
#include "scenes/level_scene.hpp"

namespace scenes {

void registerScenes(host::Scenes& scenes)
{
    scenes.add(LEVEL_SCENE, buildLevelScene);
    scenes.add(DEBRIEF_SCENE, [](host::World& w) { buildDebriefScene(w); });
}

} // namespace scenes
