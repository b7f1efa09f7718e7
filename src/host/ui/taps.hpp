#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/core/object.hpp"
#include "host/core/math.hpp"

namespace host {

class Button;
class World;

// Where a press on the active button called `name` would land: the centre of its
// rectangle on the screen, if the pointer can press it there; else why not.
struct TapTarget {
    Button* button = nullptr; // set only when a press at `point` would press it
    Vec2 point{};
    std::string refusal;
};
TapTarget tapTarget(const World& world, std::string_view name);
TapTarget tapTarget(const World& world, Button& button);

// Presses interface buttons by name, through the pointer as a touch does: the press goes
// down at the button's centre in one frame and comes up in the next, and the event system
// and the button's own rules decide what it does. A tap whose button cannot be pressed is
// logged with the reason and makes no touch. Taps asked for together are made one after
// another. The input state hears each tap by name as it begins, and its touches as a tap's.
class Taps {
public:
    struct Record {
        std::uint64_t frame; // of the press
        std::string name;
        bool pressed;
    };

    explicit Taps(const World& world) : world_(world) {}
    ~Taps();
    Taps(const Taps&) = delete;
    Taps& operator=(const Taps&) = delete;

    void request(std::string name) { queue_.push_back(std::move(name)); }
    // Once a frame, before the touches go anywhere: releases the tap under way, or starts
    // the next one.
    void update();
    bool idle() const { return !pressing_ && queue_.empty(); }

    // Told every tap's outcome: a refused one at once, a pressed one when it is released
    // (whether the press reached the button: something drawn over the interface may take it).
    std::function<void(const Record&)> onTap;

private:
    void start(std::string name);
    void release();
    void settle(Record record, const std::string& refusal);

    const World& world_;
    std::deque<std::string> queue_;
    struct Pressing {
        Ref<Button> button;
        Record record;
    };
    std::optional<Pressing> pressing_;
};

} // namespace host
