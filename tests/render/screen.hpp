#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "host/core/object.hpp"
#include "host/core/runtime.hpp"
#include "host/input/input.hpp"
#include "host/render/display.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/events.hpp"
#include "host/ui/image.hpp"
#include "host/ui/interface.hpp"
#include "host/ui/rect.hpp"

// A headless screen a tenth of the reference resolution, with one canvas (so one reference
// unit is a tenth of a pixel) and an event system.
class Screen : public ::testing::Test {
public:
    static constexpr int width = 144, height = 256;

protected:
    host::Runtime rt;
    std::unique_ptr<host::Display> display = host::Display::headless(width, height);
    host::Canvas* canvas = nullptr;
    std::function<void(host::Input::State&)> pending;

    Screen()
    {
        display->install(rt);
        host::showInterface(*display, rt);
        auto poll = rt.hooks().pollInput;
        rt.hooks().pollInput = [this, poll] {
            poll();
            if (pending) pending(host::Input::state());
            pending = nullptr;
        };
        canvas = &rt.world().create("Canvas").addComponent<host::Canvas>();
        rt.world().create("EventSystem").addComponent<host::EventSystem>();
    }

    host::Texture frame()
    {
        rt.frame(1.0 / 60);
        return display->target().capture();
    }

    void press(host::Vec2 at)
    {
        pending = [at](host::Input::State& s) { s.press(at); };
        rt.frame(1.0 / 60);
    }
    void release()
    {
        pending = [](host::Input::State& s) { s.release(); };
        rt.frame(1.0 / 60);
    }
    void tap(host::Vec2 at)
    {
        press(at);
        release();
    }

    // An object under `parent` (the canvas when none) whose rectangle is `area` of the
    // parent's rectangle, in reference units from the parent's lower-left corner.
    host::GameObject& element(const char* name, host::Rect area, host::GameObject* parent = nullptr)
    {
        host::GameObject& o = rt.world().create(name, parent ? parent : &canvas->gameObject());
        auto& r = host::rectOf(o);
        r.setAnchorMin({0, 0});
        r.setAnchorMax({0, 0});
        r.setPivot({0, 0});
        r.setSizeDelta({area.width, area.height});
        r.setAnchoredPosition({area.x, area.y});
        return o;
    }

    host::Image& panel(const char* name, host::Rect area, host::Color c, host::GameObject* parent = nullptr)
    {
        auto& img = element(name, area, parent).addComponent<host::Image>();
        img.color = c;
        return img;
    }
};
