#include "app/autoplay.hpp"

#include <cstdio>

#include "data/keys.hpp"
#include "host/core/log.hpp"
#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/store/preferences.hpp"
#include "host/store/resources.hpp"
#include "host/ui/taps.hpp"
#include "level/player_view.hpp"

namespace app {

namespace {

bool hasMap(int level)
{
    char name[40];
    std::snprintf(name, sizeof name, "piskelLevelsPNG/Level%02d", level);
    return host::resources().resolve(name, host::ResourceKind::Image).has_value();
}

} // namespace

void Autoplay::frame(float seconds)
{
    const std::string& active = runtime_.scenes().activeName();
    if (active != scene_) {
        scene_ = active;
        inScene_ = 0;
        moved_ = false;
        pilot_ = {}; // a new level is planned afresh
    }
    inScene_ += seconds;
    if (scene_ == LEVEL_SCENE) pilot_.drive(level::see(runtime_.world()), seconds, host::Input::state());
    else if (demo_ && scene_ == DEBRIEF_SCENE && inScene_ > DEBRIEF_WATCH && !moved_) leaveDebrief();
}

// As a player would: the debrief's next button; while the debrief has none, the next level is
// chosen as that button chooses it and the screen touched to fly again.
void Autoplay::leaveDebrief()
{
    moved_ = true;
    const int played = host::prefs().getInt(data::keys::currentLevel);
    int next = (played + 1) % LEVEL_COUNT;
    while (next != played && !hasMap(next)) next = (next + 1) % LEVEL_COUNT;
    if (runtime_.world().find(NEXT_BUTTON)) {
        taps_.request(NEXT_BUTTON);
        return;
    }
    host::prefs().setInt(data::keys::currentLevel, next);
    host::log("Demo: on to level " + std::to_string(next));
    host::Input::state().press({host::Input::state().screenWidth / 2.0f, host::Input::state().screenHeight / 2.0f});
}

} // namespace app
