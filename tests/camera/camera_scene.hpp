#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "host/core/log.hpp"
#include "host/core/object.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/input/input.hpp"
#include "host/render/camera.hpp"

// A headless run with a portrait screen and nothing else; tests add the objects they need.
class CameraScene : public ::testing::Test {
protected:
    host::Runtime rt;
    host::LogCapture log;

    CameraScene() { screen(1080, 1920); }
    ~CameraScene() override { host::Input::state() = {}; }

    static void screen(int width, int height)
    {
        host::Input::state().screenWidth = width;
        host::Input::state().screenHeight = height;
    }

    // Frames of `seconds` each; 0.02 runs exactly one physics step a frame.
    void frames(int count, double seconds = host::Time::fixedStep)
    {
        for (int i = 0; i < count; ++i) rt.frame(seconds);
    }

    // An object whose components see `fill`'s authored values when they wake, as in a scene.
    host::GameObject& authored(const char* name, const std::function<void(host::GameObject&)>& fill,
                               host::GameObject* parent = nullptr)
    {
        rt.world().beginBuild();
        host::GameObject& o = rt.world().create(name, parent);
        fill(o);
        rt.world().endBuild();
        return o;
    }

    host::Camera& mainCamera(host::Vec3 at = {0, 0, -10}, float orthographicSize = 100)
    {
        host::GameObject& o = rt.world().create("Main Camera");
        o.setTag(host::Camera::mainTag);
        o.transform().setPosition(at);
        auto& c = o.addComponent<host::Camera>();
        c.orthographicSize = orthographicSize;
        return c;
    }
};
