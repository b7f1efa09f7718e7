#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "host/render/camera.hpp"
#include "host/render/display.hpp"
#include "host/render/texture.hpp"
#include "host/ui/world_text.hpp"
#include "population_scene.hpp"
#include "scenes/ground_templates.hpp"

namespace {

using host::Vec3;

// 2 screen pixels a unit, the game's art scale: a 96 x 64 unit patch of level.
constexpr int SCREEN_W = 192, SCREEN_H = 128;
constexpr float CELL_W = 12, CELL_H = 12.75f;
constexpr host::Color SKY{0.55f, 0.75f, 0.95f, 1};
constexpr Vec3 GAIN_AT{8, -4}, LOSS_AT{34, -4};

struct Picture : PopulationScene {
    std::unique_ptr<host::Display> display = host::Display::headless(SCREEN_W, SCREEN_H);

    Picture()
    {
        display->install(rt);
        host::GameObject& eye = rt.world().create("Main Camera");
        eye.setTag(host::Camera::mainTag);
        eye.transform().setPosition({0, 0, -10});
        auto& cam = eye.addComponent<host::Camera>();
        // Half the height in view: 128 / 4 = 32 units, so 64 units fill 128 pixels.
        cam.orthographicSize = SCREEN_H / 4.0f;
        cam.backgroundColor = SKY;
    }

    // The screen pixel of a world point; rows count from the bottom.
    static int px(float x) { return static_cast<int>(SCREEN_W / 2 + 2 * x); }
    static int py(float y) { return static_cast<int>(SCREEN_H / 2 + 2 * y); }
};

// Channels are widened to int before the subtraction, so a darker p gives a negative difference
// instead of wrapping; alpha is not compared.
bool near(host::Rgba8 p, host::Rgba8 q, int tolerance = 24)
{
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}

// Serves for the loss pop-up's red text as well as for stains; the sky, about (140, 191, 242),
// fails on green and blue.
bool isBlood(host::Rgba8 p) { return p.r > 140 && p.g < 90 && p.b < 90; }
bool isInk(host::Rgba8 p) { return p.r < 40 && p.g < 40 && p.b < 40; }

int count(const host::Texture& t, int x0, int y0, int w, int h, bool (*is)(host::Rgba8))
{
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (is(t.at(x, y))) ++n;
    return n;
}

// A platform with the three rocks on it, clean and stained, the two coins above and two
// pop-ups: saved for a look, and checked where a number proves it.
TEST_F(Picture, RocksCoinsAndPopUpsOnAPlatform)
{
    const float groundY = -12;
    for (int c = -4; c < 4; ++c) {
        const host::Template& piece = c == -4 ? scenes::groundTemplates().Left
                                      : c == 3 ? scenes::groundTemplates().Right
                                               : scenes::groundTemplates().Middle1;
        rt.world().instantiate(piece, {c * CELL_W, groundY});
    }
    const host::Template* rocks[] = {&templates().Rock1, &templates().Rock2, &templates().Rock3};
    std::vector<Rock*> stained;
    for (int i = 0; i < 3; ++i) {
        place<Rock>(*rocks[i], {(2 * i - 4) * CELL_W, groundY + CELL_H});
        stained.push_back(&place<Rock>(*rocks[i], {(2 * i - 3) * CELL_W, groundY + CELL_H}));
    }
    place<Coin>(templates().CoinGold, {-30, 12});
    place<Coin>(templates().CoinSilver, {-14, 12});
    PointsPopup::create(templates().ValueFeedback, GAIN_AT, 20);
    PointsPopup::create(templates().ValueFeedback, LOSS_AT, -5).isTime = true;

    frames(1);
    for (Rock* r : stained) r->msgBlooded();
    frames(28); // the pop-ups have grown
    const host::Texture shot = display->target().capture();
    const auto dir = std::filesystem::path(SKYVALE_BINARY_DIR) / "test-population";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(host::savePng(shot, dir / "rocks-coins-popups.png"));

    // the screws' heads show their metal about the cross slot at their centres
    const auto gold = [](host::Rgba8 p) { return near(p, {0xff, 0xd8, 0x4a, 255}) || near(p, {0xff, 0xf4, 0xb8, 255}); };
    const auto silver = [](host::Rgba8 p) { return near(p, {0xdd, 0xe3, 0xea, 255}) || near(p, {0xff, 0xff, 0xff, 255}); };
    EXPECT_GT(count(shot, px(-30) - 6, py(12) - 6, 12, 12, gold), 40);
    EXPECT_GT(count(shot, px(-14) - 6, py(12) - 6, 12, 12, silver), 40);
    for (int i = 0; i < 3; ++i) {
        const int bottom = py(groundY);
        const int clean = count(shot, px((2 * i - 4) * CELL_W), bottom, 24, 26, isBlood);
        const int blood = count(shot, px((2 * i - 3) * CELL_W), bottom, 24, 26, isBlood);
        EXPECT_EQ(clean, 0) << i;
        EXPECT_GT(blood, 10) << i;
    }
    // black gains, red losses, risen about 20 units by now
    const int box = 12;
    EXPECT_GT(count(shot, px(GAIN_AT.x) - box, py(GAIN_AT.y + 20) - box, 2 * box, 2 * box, isInk), 20);
    EXPECT_GT(count(shot, px(LOSS_AT.x) - box, py(LOSS_AT.y + 20) - box, 2 * box, 2 * box, isBlood), 20);
}

} // namespace
