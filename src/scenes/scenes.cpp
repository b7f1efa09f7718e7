#include "scenes/scenes.hpp"

#include "scenes/debrief_placeholder.hpp"
#include "scenes/level_scene.hpp"

namespace scenes {

void registerScenes(host::Scenes& scenes)
{
    scenes.add(LEVEL_SCENE, buildLevelScene);
    scenes.add(DEBRIEF_SCENE, buildDebriefPlaceholder);
}

} // namespace scenes
