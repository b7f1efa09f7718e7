#pragma once
#include <functional>
#include <optional>

#include "host/core/scene.hpp"
#include "host/core/sequence.hpp"
#include "host/core/world.hpp"
#include "host/input/script.hpp"

namespace host {

// Owns the objects, sequences and scenes of a run, and the one function that orders a frame.
// Facilities that later fill the frame (physics, rendering, audio, device input) plug in
// through the hooks.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();

    World& world() { return world_; }
    Scheduler& sequences() { return scheduler_; }
    Scenes& scenes() { return scenes_; }

    struct Hooks {
        std::function<void()> pollInput;               // device events into Input::state()
        InputScript::TapHandler tap;                   // the input script's taps, by button name
        std::function<void(double seconds)> services;  // the frame's layers, in their one order (host/ui/layers.hpp)
        std::function<void(float step)> physicsStep;   // steps the world and delivers its contacts
        std::function<void()> render;
        std::function<void(double seconds)> audio;
    };
    Hooks& hooks() { return hooks_; }

    void setInputScript(InputScript script) { script_ = std::move(script); }
    const InputScript* inputScript() const { return script_ ? &*script_ : nullptr; }

    // One frame of `rawSeconds` of real time.
    void frame(double rawSeconds);
    bool inFrame() const { return inFrame_; }

private:
    void fixedSteps();
    Scheduler scheduler_; // outlives the world: objects stop their sequences as they go
    World world_;
    Scenes scenes_;
    Hooks hooks_;
    std::optional<InputScript> script_;
    bool inFrame_ = false;
    Runtime* previous_ = nullptr;
};

inline World& world() { return Runtime::current().world(); }
inline Scenes& scenes() { return Runtime::current().scenes(); }

} // namespace host
