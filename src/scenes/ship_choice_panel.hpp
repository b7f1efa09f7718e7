#pragma once
#include <functional>
#include <string>

#include "common/language.hpp"
#include "host/core/object.hpp"
#include "menu/menu_texts.hpp"

class PilotDialog;
namespace host {
class CanvasGroup;
class Text;
namespace audio {
class Source;
}
} // namespace host

namespace scenes {

// What the scene hosting the pilot dialog hands it: its music, its please-wait panel, and the
// two buttons it places at the bottom (named as the operations they call).
struct ShipChoiceHost {
    host::audio::Source* music = nullptr;
    host::CanvasGroup* pleaseWait = nullptr;
    host::GameObject* pleaseWaitLabel = nullptr;
    host::Text* tipOfTheDay = nullptr;
    std::string backName; // "btBackFromShipSelect" in the menu, "btMainMenuFromInGame" in the debrief
    std::function<void(PilotDialog&)> back;
    const common::Localized* backLabel = &menu::BACK; // the debrief's goes to the menu and says so
    std::string playName = "btPlay"; // "btPlayFromInGame" in the debrief
    // When set, what the play button's press does instead of loading the level itself (the
    // debrief goes through its advert gate first).
    std::function<void()> play;
};

// The pilot and ship choice panel under `parent`, inactive until the scene shows it.
PilotDialog& buildShipChoicePanel(host::World& w, host::GameObject& parent, const ShipChoiceHost& hosting);

} // namespace scenes
