/*
 * Draws small scenes through the real display and checks which faults textFaults() reports for
 * them. The fixture sets up the runtime, an interface and a canvas; a test then adds panels and
 * texts, and faults() draws one frame and hands the world and its captured picture to the checker.
 * Objects are drawn in the order they are created, so a panel made before a text lies behind it
 * and one made after lies over it. Expectations look for pieces of the fault lines, or for no
 * lines.
 */
#include <gtest/gtest.h>

#include <memory>

#include "host/core/runtime.hpp"
#include "host/render/display.hpp"
#include "host/store/resources.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/image.hpp"
#include "host/ui/interface.hpp"
#include "host/ui/rect.hpp"
#include "host/ui/text.hpp"
#include "screens/text_check.hpp"

namespace {

// A headless 540 x 960 screen with one canvas (reference 1440 x 2560) on black.
struct TextCheck : ::testing::Test {
    host::Runtime rt;
    std::unique_ptr<host::Display> display = host::Display::headless(540, 960);
    host::GameObject* canvas = nullptr;

    TextCheck()
    {
        host::resources().setRoots({SKYVALE_ASSETS_DIR});
        display->install(rt);
        host::showInterface(*display, rt);
        canvas = &rt.world().create("Canvas");
        canvas->addComponent<host::Canvas>();
    }

    // An object whose rectangle is `size` reference units, centred at `at` from the canvas centre.
    host::GameObject& placedAt(const char* name, host::Vec2 at, host::Vec2 size)
    {
        // Both anchors sit at the canvas centre, so the size delta is the whole size and the
        // anchored position counts from that centre. A unit is 540 / 1440 = 0.375 pixels: 1200 x
        // 200 makes a box of 450 x 75 pixels.
        host::GameObject& o = rt.world().create(name, canvas);
        auto& r = host::rectOf(o);
        r.setAnchorMin({0.5f, 0.5f});
        r.setAnchorMax({0.5f, 0.5f});
        r.setSizeDelta(size);
        r.setAnchoredPosition(at);
        return o;
    }
    host::Image& panel(const char* name, host::Vec2 at, host::Vec2 size, host::Color c)
    {
        auto& image = placedAt(name, at, size).addComponent<host::Image>();
        image.color = c;
        return image;
    }
    host::Text& text(const char* name, const std::string& words, host::Vec2 at, host::Vec2 size, host::Color ink = {1, 1, 1, 1})
    {
        auto& t = placedAt(name, at, size).addComponent<host::Text>();
        t.text = words;
        t.fontSize = 100;
        t.color = ink;
        t.alignment = host::TextAnchor::MiddleCenter;
        return t;
    }
    std::vector<std::string> faults()
    {
        // The frame has to run first: the capture must show the objects the test has just added,
        // as the checker compares them with its pixels.
        rt.frame(1.0 / 60);
        return textFaults(rt.world(), display->target().capture());
    }
    static bool has(const std::vector<std::string>& faults, std::string_view what)
    {
        for (const std::string& f : faults)
            if (f.find(what) != std::string::npos) return true;
        return false;
    }
};

TEST_F(TextCheck, ALineThatFitsAndStandsOutHasNoFault)
{
    panel("Back", {0, 0}, {1440, 2560}, {0, 0, 0.2f, 1});
    text("Title", "Ready!", {0, 0}, {1200, 200});
    EXPECT_TRUE(faults().empty()) << ::testing::PrintToString(faults());
}

TEST_F(TextCheck, PaleInkOnAPaleGroundIsTooFaint)
{
    // Grey 0.85 has a luminance near 0.69, so white on it gives 1.05 / 0.74, about 1.4 : 1, under
    // the 3 : 1 wanted.
    panel("Back", {0, 0}, {1440, 2560}, {0.85f, 0.85f, 0.85f, 1});
    text("Title", "Ready!", {0, 0}, {1200, 200});
    EXPECT_TRUE(has(faults(), "contrast"));
}

TEST_F(TextCheck, AOneLineBoxTooNarrowMakesTheTextWrapAndRunPastIt)
{
    // The box is 48.75 pixels tall, less than two lines, so the text counts as written for one
    // line though it holds no break.
    text("Label", "Touch to Play", {0, 0}, {500, 130});
    const auto found = faults();
    EXPECT_TRUE(has(found, "needs 2 lines, written for 1"));
    EXPECT_TRUE(has(found, "runs past its box"));
}

TEST_F(TextCheck, AnAuthoredBreakIsALineOfItsOwnAndAnyMoreIsAFault)
{
    text("Fits", "Time's\nup!", {0, 400}, {1200, 300});
    text("Wraps", "Time is\nquite over", {0, -400}, {420, 300});
    const auto found = faults();
    EXPECT_FALSE(has(found, "Fits"));
    EXPECT_TRUE(has(found, "Wraps \"Time is|quite over\": needs"));
}

TEST_F(TextCheck, TwoTextsInOnePlaceOverlap)
{
    text("One", "Ready!", {0, 0}, {1200, 200});
    text("Two", "Steady", {60, 30}, {1200, 200});
    EXPECT_TRUE(has(faults(), "One \"Ready!\" overlaps Canvas/Two \"Steady\""));
}

TEST_F(TextCheck, APictureOverPartOfATextCoversIt)
{
    text("Title", "PAUSED", {0, 0}, {1200, 200});
    panel("Portrait", {-180, 0}, {160, 160}, {0.8f, 0.5f, 0.3f, 1});
    EXPECT_TRUE(has(faults(), "partly covered"));
}

TEST_F(TextCheck, AWholeTextUnderADimmingPanelIsHiddenNotFaulted)
{
    // The panel shifts the whole ink by far more than 40 levels, so the text counts as hidden and
    // its contrast is not judged.
    text("Title", "PAUSED", {0, 0}, {1200, 200});
    panel("Dim", {0, 0}, {1440, 2560}, {0, 0, 0, 0.75f});
    EXPECT_TRUE(faults().empty()) << ::testing::PrintToString(faults());
}

TEST_F(TextCheck, ATextPastTheScreensEdgeRunsPastTheScreen)
{
    text("Wide", "A long sentence", {600, 0}, {1400, 200});
    EXPECT_TRUE(has(faults(), "runs past the screen"));
}

TEST_F(TextCheck, APlateUnderTheLinesMakesPaleGroundReadable)
{
    panel("Back", {0, 0}, {1440, 2560}, {0.85f, 0.85f, 0.85f, 1});
    host::Text& t = text("Title", "Ready!", {0, 0}, {1200, 200});
    t.plate.color = {0, 0, 0, 0.65f};
    EXPECT_TRUE(faults().empty()) << ::testing::PrintToString(faults());
}

} // namespace
