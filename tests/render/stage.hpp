#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "host/core/object.hpp"
#include "host/core/runtime.hpp"
#include "host/render/camera.hpp"
#include "host/render/display.hpp"
#include "host/render/sprite_renderer.hpp"

// A headless screen with one camera, ready for objects to be placed and a frame drawn.
class Stage : public ::testing::Test {
public:
    static constexpr int size = 100;

protected:

    host::Runtime rt;
    std::unique_ptr<host::Display> display = host::Display::headless(size, size);
    host::Camera* camera = nullptr;

    Stage()
    {
        display->install(rt);
        host::GameObject& eye = rt.world().create("Main Camera");
        eye.setTag(host::Camera::mainTag);
        eye.transform().setPosition({0, 0, -10});
        camera = &eye.addComponent<host::Camera>();
        camera->orthographicSize = 5; // 10 pixels to the unit
        camera->backgroundColor = {0, 0, 0, 1};
    }

    host::Texture frame()
    {
        rt.frame(1.0 / 60);
        return display->target().capture();
    }

    static std::shared_ptr<host::Texture> solid(int w, int h, host::Color c)
    {
        auto t = std::make_shared<host::Texture>(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) t->setPixel(x, y, c);
        return t;
    }

    // A sprite of one unit square (10 texels, 10 per unit) at `at`.
    host::SpriteRenderer& square(host::Vec3 at, host::Color c, host::Vec2 pivot = {0.5f, 0.5f})
    {
        host::GameObject& o = rt.world().create("square");
        o.transform().setPosition(at);
        auto& r = o.addComponent<host::SpriteRenderer>();
        r.sprite = host::Sprite::whole(solid(10, 10, c), 10, pivot);
        return r;
    }
};

// Channels of a pixel as bytes, for readable failures.
struct Bytes {
    int r, g, b, a;
    bool operator==(const Bytes&) const = default;
};
inline Bytes bytesAt(const host::Texture& t, int x, int y)
{
    const host::Rgba8 p = t.at(x, y);
    return {p.r, p.g, p.b, p.a};
}
inline std::ostream& operator<<(std::ostream& os, const Bytes& b)
{
    return os << "(" << b.r << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}
// Within one step of rounding on every channel.
inline bool near(const Bytes& a, const Bytes& b, int tolerance = 2)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}
