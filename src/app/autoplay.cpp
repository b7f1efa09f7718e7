#include "app/autoplay.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/scene_names.hpp"
#include "data/keys.hpp"
#include "host/ads/card_view.hpp"
#include "host/ads/service.hpp"
#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/store/preferences.hpp"
#include "host/ui/taps.hpp"
#include "host/video/screen.hpp"
#include "level/player_view.hpp"

namespace app {

namespace {

// What a player presses on each screen, in order; a button not there (yet) is passed over.
struct Screen {
    const char* scene;
    std::vector<const char*> buttons;
};
const Screen SCREENS[] = {
    {common::MENU_SCENE, {"btQuickPlay"}},
    // Next, the first pilot, play; without a medal there is no next: replay.
    {common::DEBRIEF_SCENE, {"btSelectShip", "btSelectShip1", "btNextLevel", "gotoRePlayFromDebrief"}},
};

} // namespace

void Autoplay::frame(float seconds)
{
    const std::string& active = runtime_.scenes().activeName();
    if (active != scene_) {
        scene_ = active;
        inScene_ = sincePress_ = 0;
        pressed_.clear();
        pilot_ = {}; // a new level is planned afresh
        if (scene_ == common::LEVEL_SCENE) levels_.push_back(host::prefs().getInt(data::keys::currentLevel));
    }
    inScene_ += seconds;
    sincePress_ += seconds;
    if (std::exchange(liftFinger_, false)) host::Input::state().release();
    if (scene_ == common::LEVEL_SCENE) pilot_.drive(level::see(runtime_.world()), seconds, host::Input::state());
    else if (demo_ && inScene_ > SCREEN_WATCH && sincePress_ > PRESS_GAP)
        host::video::Screen::instance().playing() ? skipVideo() : pressOn();
}

// The first button of this screen's list, not pressed yet on this visit, a touch could press now.
void Autoplay::pressOn()
{
    if (host::ads::AdService::instance().card()) return closeAdvert();
    for (const Screen& screen : SCREENS) {
        if (scene_ != screen.scene) continue;
        for (const char* name : screen.buttons) {
            if (std::find(pressed_.begin(), pressed_.end(), name) != pressed_.end() || !host::tapTarget(runtime_.world(), name).button)
                continue;
            taps_.request(name);
            pressed_.emplace_back(name);
            sincePress_ = 0;
            return;
        }
    }
}

// The intro a first launch plays is watched a moment, then skipped with a touch, as a player would.
void Autoplay::skipVideo()
{
    const auto& input = host::Input::state();
    host::Input::state().press({input.screenWidth / 2.0f, input.screenHeight / 2.0f});
    liftFinger_ = true;
    sincePress_ = 0;
}

// An advert between levels is closed at its corner, once it lets itself be closed.
void Autoplay::closeAdvert()
{
    const host::ads::Card* card = host::ads::AdService::instance().card();
    if (!card->closeEnabled()) return;
    const auto& input = host::Input::state();
    const host::ads::CardLayout layout =
        host::ads::CardLayout::of(static_cast<float>(input.screenWidth), static_cast<float>(input.screenHeight));
    host::Input::state().press({layout.corner.x + layout.corner.width / 2, layout.corner.y + layout.corner.height / 2});
    liftFinger_ = true;
    sincePress_ = 0;
}

} // namespace app
