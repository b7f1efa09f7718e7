#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/audio/mixer.hpp"
#include "host/core/object.hpp"
#include "host/core/runtime.hpp"
#include "host/core/world.hpp"
#include "host/input/input.hpp"
#include "host/physics/world.hpp"
#include "host/render/display.hpp"
#include "host/store/preferences.hpp"
#include "host/store/resources.hpp"
#include "host/ui/button.hpp"
#include "host/ui/graphic.hpp"
#include "host/ui/group.hpp"
#include "host/ui/image.hpp"
#include "app/game.hpp"
#include "host/ads/card_view.hpp"
#include "host/ads/service.hpp"
#include "host/ui/events.hpp"
#include "host/ui/layers.hpp"
#include "host/ui/taps.hpp"
#include "host/video/screen.hpp"
#include "menu/pilot_dialog.hpp"
#include "menu/intro_video.hpp"
#include "menu/menu_controller.hpp"
#include "scenes/scenes.hpp"

// The game's real scenes, headless (540 x 960 unless told) with the game's own frame layers (scripted
// taps, adverts, the video screen, the interface), a kept event system and physics, on a fresh
// in-memory store. The test sets keys, then loads a scene.
struct MenuGame {
    host::Runtime runtime;
    host::physics::PhysicsWorld physics{runtime};
    std::unique_ptr<host::Display> display;
    host::Taps taps{runtime.world()};
    host::ads::CardView card;
    std::function<void(host::Input::State&)> pending;

    // Whether this run's intro has been played already (a process-wide flag).
    explicit MenuGame(bool introPlayed = true, int width = 540, int height = 960)
        : display(host::Display::headless(width, height))
    {
        host::resources().setRoots({SKYVALE_ASSETS_DIR});
        host::usePrefs(host::Preferences::inMemory());
        host::Input::state() = {};
        host::audio::Mixer::instance().setFloat("volumeMusicParam", 0);
        host::audio::Mixer::instance().setFloat("volumeFXParam", 0);
        IntroVideo::introVideoPlayed = introPlayed;
        // A video an earlier test left playing on the one video screen plays out first.
        for (int i = 0; i < 100 && host::video::Screen::instance().playing(); ++i) host::video::Screen::instance().update(1);
        display->install(runtime);
        host::installLayers(*display, runtime,
                            app::frameLayers({.taps = taps,
                                              .adverts = host::ads::AdService::instance(),
                                              .card = card,
                                              .video = host::video::Screen::instance(),
                                              .world = runtime.world()}));
        runtime.hooks().tap = [this](const std::string& name) { taps.request(name); };
        host::GameObject& events = world().create("EventSystem");
        events.addComponent<host::EventSystem>();
        world().keepOnLoad(events);
        auto poll = runtime.hooks().pollInput;
        runtime.hooks().pollInput = [this, poll] {
            if (poll) poll();
            if (pending) pending(host::Input::state());
            pending = nullptr;
        };
        scenes::registerScenes(runtime.scenes());
    }

    host::World& world() { return runtime.world(); }
    void load(const std::string& scene) { runtime.scenes().load(scene); }
    MenuController& menu() { return *world().findComponent<MenuController>(); }
    PilotDialog* dialog() { return world().findComponent<PilotDialog>(); }
    // An object of the scene, active or not.
    host::GameObject* object(std::string_view name)
    {
        for (const auto& o : world().objects())
            if (o->name() == name && !o->destroyed()) return o.get();
        return nullptr;
    }
    host::Button& button(std::string_view name) { return *object(name)->getComponent<host::Button>(); }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i) runtime.frame(1.0 / 60);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    void backKey()
    {
        pending = [](host::Input::State& s) { s.pressBack(); };
        frames(1);
    }
    void pressAt(host::Vec2 at)
    {
        pending = [at](host::Input::State& s) { s.press(at); };
        frames(1);
        pending = [](host::Input::State& s) { s.release(); };
        frames(1);
    }

    // Taps the button called `name` as the input script's "T tap NAME" does: a press and release
    // at its centre through the pointer. True when the press reached the button; false when it
    // was refused (hidden, off the screen, not interactable) or something over it took it.
    bool tap(std::string_view name)
    {
        std::optional<bool> pressed;
        taps.onTap = [&pressed](const host::Taps::Record& r) { pressed = r.pressed; };
        taps.request(std::string(name));
        for (int i = 0; i < 10 && !pressed; ++i) frames(1);
        taps.onTap = nullptr;
        return pressed.value_or(false);
    }
};
