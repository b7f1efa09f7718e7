/*
 * Builds a plain results screen: a camera, a canvas and one text that lists the tallies stored for
 * the current level. The component reads the preferences once at its start, so the text does not
 * follow later changes. After that each frame only watches for a touch, which loads the level
 * scene again.
 */
#include "scenes/debrief_placeholder.hpp"

#include "common/scene_names.hpp"

#include <string>

#include "data/keys.hpp"
#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/render/camera.hpp"
#include "host/store/preferences.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/rect.hpp"
#include "host/ui/text.hpp"
#include "scenes/level_scene.hpp"

namespace scenes {

namespace {

constexpr float TALLY_FONT = 80;

// Placeholder: lists the stored tallies of the level just played; a touch replays it.
class DebriefPlaceholder : public host::Component {
public:
    // Must be set before start() runs, which writes through it unchecked.
    host::Text* label = nullptr;
    void start() override
    {
        using data::keys::Tally;
        // The level number is also part of each tally's key, so it has to be read first.
        const int level = host::prefs().getInt(data::keys::currentLevel);
        const std::pair<const char*, Tally> lines[] = {
            {"Humans", Tally::Human},          {"Animals", Tally::Animal},       {"Zombies squashed", Tally::ZSprotch},
            {"Zombies caught", Tally::ZCatch}, {"Gold coins", Tally::GoldCoin},  {"Seconds left", Tally::ExtraTime},
            {"Hits", Tally::NoDamage},         {"Landings", Tally::NoLanding},
        };
        std::string text = "Level " + std::to_string(level) + "\n\n";
        for (const auto& [name, tally] : lines)
            text += std::string(name) + ": " + std::to_string(host::prefs().getInt(data::keys::tally(tally, level))) + "\n";
        label->text = text + "\nTouch to fly again";
    }
    void update() override
    {
        // leaving_ keeps the result of the load: once it succeeds further touches are ignored, and
        // if it returns false the next touch tries again.
        if (host::Input::pointerDown() && !leaving_) leaving_ = host::scenes().load(common::LEVEL_SCENE);
    }

private:
    bool leaving_ = false;
};

} // namespace

void buildDebriefPlaceholder(host::World& w)
{
    host::GameObject& cam = w.create("Main Camera");
    cam.setTag(host::Camera::mainTag);
    cam.addComponent<host::Camera>().backgroundColor = {0.08f, 0.1f, 0.16f, 1};
    host::GameObject& canvas = w.create("Canvas");
    canvas.addComponent<host::Canvas>();
    host::GameObject& o = w.create("Tallies", &canvas);
    auto& r = host::rectOf(o);
    r.setAnchorMin({0.1f, 0.1f});
    r.setAnchorMax({0.9f, 0.9f});
    // With no extra size the text area is just the span between the anchors, from 10 to 90 percent
    // of the canvas each way.
    r.setSizeDelta({0, 0});
    auto& t = o.addComponent<host::Text>();
    t.fontSize = static_cast<int>(TALLY_FONT);
    t.alignment = host::TextAnchor::MiddleCenter;
    t.color = {1, 1, 1, 1};
    // Added last because the label needs the address of the finished text.
    canvas.addComponent<DebriefPlaceholder>().label = &t;
}

} // namespace scenes
