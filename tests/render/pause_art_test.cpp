#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/core/log.hpp"
#include "host/render/sprite.hpp"
#include "host/store/resources.hpp"

using namespace host;

// The pause overlay's pictures, as the game loads them from the committed assets.
namespace {

constexpr int BUTTON = 24, RUZU = 32, RUZU_FRAMES = 4;
constexpr int PANEL_W = 120, PANEL_H = 150;
const char* const BUTTONS[] = {"BtPause", "BtPlay",  "BtReplay", "BtMainMenu", "SoundOn",
                               "SoundOff", "MusicOn", "MusicOff", "BtConfirm",  "BtCancel"};

class PauseArt : public ::testing::Test {
protected:
    void SetUp() override { resources().setRoots({SKYVALE_ASSETS_DIR}); }
    void TearDown() override { resources().setRoots(previous); }

    std::vector<std::filesystem::path> previous = resources().roots();
    LogCapture log;
};

int luminance(Rgba8 p) { return (p.r * 299 + p.g * 587 + p.b * 114) / 1000; }

struct Pixels {
    std::vector<Rgba8> all;
    bool operator==(const Pixels&) const = default;
};

Pixels pixelsOf(const Sprite& s)
{
    Pixels out;
    const int x0 = static_cast<int>(s.rect.x), y0 = static_cast<int>(s.rect.y);
    for (int y = y0; y < y0 + static_cast<int>(s.rect.height); ++y)
        for (int x = x0; x < x0 + static_cast<int>(s.rect.width); ++x) out.all.push_back(s.texture->at(x, y));
    return out;
}

int opaqueCount(const Pixels& p)
{
    return static_cast<int>(std::count_if(p.all.begin(), p.all.end(), [](Rgba8 q) { return q.a == 255; }));
}

// The body the texts and buttons sit on: dark, and a little see-through.
Rgba8 panelBody()
{
    const Sprite panel = loadSprite("Sprites/Pause/Panel");
    return panel ? panel.texture->at(PANEL_W / 2, PANEL_H / 2) : Rgba8{};
}

TEST_F(PauseArt, ThePanelIsFramedWithASeeThroughDarkBody)
{
    const Sprite panel = loadSprite("Sprites/Pause/Panel");
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel.texture->width(), PANEL_W);
    ASSERT_EQ(panel.texture->height(), PANEL_H);
    const Rgba8 body = panelBody();
    EXPECT_GT(body.a, 160);
    EXPECT_LT(body.a, 250);
    EXPECT_LT(luminance(body), 60);
    // The frame is solid on every side; the rounded corners are clear.
    for (const auto& [x, y] : {std::pair{PANEL_W / 2, 3}, {PANEL_W / 2, PANEL_H - 4}, {3, PANEL_H / 2}, {PANEL_W - 4, PANEL_H / 2}})
        EXPECT_EQ(panel.texture->at(x, y).a, 255) << x << "," << y;
    EXPECT_EQ(panel.texture->at(0, 0).a, 0);
    EXPECT_EQ(panel.texture->at(PANEL_W - 1, PANEL_H - 1).a, 0);
    EXPECT_TRUE(log.lines().empty());
}

// Each button is a solid face much brighter than the panel, with a white icon on it.
TEST_F(PauseArt, EveryButtonStandsOutOnThePanel)
{
    const int bodyLight = luminance(panelBody());
    std::vector<Pixels> seen;
    for (const char* name : BUTTONS) {
        const Sprite button = loadSprite(std::string("Sprites/Pause/") + name);
        ASSERT_TRUE(button) << name;
        ASSERT_EQ(button.texture->width(), BUTTON) << name;
        ASSERT_EQ(button.texture->height(), BUTTON) << name;
        const Pixels p = pixelsOf(button);
        EXPECT_EQ(button.texture->at(0, 0).a, 0) << name << ": corners are rounded";
        EXPECT_GT(opaqueCount(p), BUTTON * BUTTON * 9 / 10) << name;
        // The face's edge, just inside the outline, halfway up.
        EXPECT_GT(luminance(button.texture->at(2, BUTTON / 2)), bodyLight + 40) << name;
        const auto white = std::count_if(p.all.begin(), p.all.end(),
                                         [](Rgba8 q) { return q.r > 230 && q.g > 230 && q.b > 220; });
        EXPECT_GE(white, 20) << name << ": the icon";
        EXPECT_EQ(std::count(seen.begin(), seen.end(), p), 0) << name << " looks like another button";
        seen.push_back(p);
    }
    EXPECT_TRUE(log.lines().empty());
}

// Both sheets cut into four frames; no frame repeats the one before, so every step moves.
TEST_F(PauseArt, RuzuSheetsAreFourDistinctFrames)
{
    for (const char* name : {"Sprites/Pause/RuzuIdle", "Sprites/Pause/RuzuHit"}) {
        const auto frames = loadSheet(name, RUZU, RUZU);
        ASSERT_EQ(frames.size(), static_cast<std::size_t>(RUZU_FRAMES)) << name;
        EXPECT_EQ(frames[0].texture->height(), RUZU) << name << ": one row";
        for (int i = 0; i < RUZU_FRAMES; ++i) {
            const Pixels p = pixelsOf(frames[i]);
            EXPECT_GT(opaqueCount(p), RUZU * RUZU / 4) << name << " frame " << i;
            EXPECT_FALSE(p == pixelsOf(frames[(i + RUZU_FRAMES - 1) % RUZU_FRAMES])) << name << " frame " << i;
        }
    }
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
