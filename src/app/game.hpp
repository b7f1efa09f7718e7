#pragma once
#include <functional>
#include <vector>

#include "app/options.hpp"
#include "host/ads/card_view.hpp"
#include "host/core/scene.hpp"
#include "host/ui/layers.hpp"
#include "host/ui/taps.hpp"
#include "host/video/screen.hpp"

namespace app {

using SceneTable = std::function<void(host::Scenes&)>;

// What runs over the game every frame besides its objects.
struct FrameParts {
    host::Taps& taps;
    host::ads::AdService& adverts;
    host::ads::CardView& card;
    host::video::Screen& video;
    host::World& world; // whose interface is drawn
};
// The one order of them, from the top of the screen down (see host::installLayers): the
// scripted taps first, as touches; the advert events; the advert card over the video over
// the interface, each taking the touches before what lies under it.
std::vector<host::Layer> frameLayers(const FrameParts& parts);

// Sets up the host from the options, registers the scenes and runs until the frame count,
// a quit, or the end of the input. Returns the process exit code.
int runGame(const Options& options, const SceneTable& registerScenes);

} // namespace app
