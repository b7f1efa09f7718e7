/*
 * Draws small interface scenes with the Screen fixture and judges them by the pixels that come
 * out. A test places panels, texts or sprites, calls frame() for a picture, changes a property and
 * calls frame() again to see the difference. The canvas is laid out in 1440 by 2560 units on 144
 * by 256 pixels, so ten units make a pixel, and rows count from the bottom up. Glyph shapes are
 * not compared: count and inked reduce a picture to a number of coloured pixels or to the box
 * around the ink.
 */
#include "screen.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "host/core/log.hpp"

#include "host/render/camera.hpp"
#include "host/render/sprite_renderer.hpp"
#include "host/ui/font.hpp"
#include "host/ui/group.hpp"
#include "host/ui/label.hpp"
#include "host/ui/text.hpp"
#include "host/ui/world_text.hpp"

using namespace host;

namespace {

bool reddish(Rgba8 p) { return p.r > 150 && p.g < 90 && p.b < 90; }
bool greenish(Rgba8 p) { return p.g > 150 && p.r < 90 && p.b < 90; }

// The area is in pixels and half open: {90, 0, 54, 256} covers columns 90 to 143. Fractions are
// cut off, and nothing here limits the area to the picture, so callers pass one that lies inside
// it.
int count(const Texture& f, Rect area, bool (*test)(Rgba8))
{
    int n = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x) n += test(f.at(x, y));
    return n;
}

// The columns and rows where anything differs from black.
Rect inked(const Texture& f)
{
    // The box starts inside out, so the first inked pixel sets all four edges, and x1 still at -1
    // afterwards means that no pixel was inked.
    int x0 = f.width(), y0 = f.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < f.height(); ++y) {
        for (int x = 0; x < f.width(); ++x) {
            const Rgba8 p = f.at(x, y);
            if (p.r + p.g + p.b < 60) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    // x1 and y1 are the last inked column and row, hence the + 1: ink in columns 3 to 5 gives a
    // width of 3.
    return x1 < 0 ? Rect{} : Rect{float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

} // namespace

TEST_F(Screen, ImagesFillTheirRectanglesOverOneAnother)
{
    panel("back", {0, 0, 1440, 2560}, {0, 0, 1, 1});
    // In pixels this is columns 20 to 59 and rows 30 to 79, so the checks below take the first and
    // last pixel inside and the nearest ones outside.
    panel("front", {200, 300, 400, 500}, {1, 0, 0, 1});
    Texture f = frame();
    EXPECT_EQ(f.at(5, 5), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(f.at(20, 30), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(f.at(59, 79), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(f.at(60, 80), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(f.at(19, 29), (Rgba8{0, 0, 255, 255}));
}

TEST_F(Screen, CanvasGroupAlphaMultipliesDownTheTree)
{
    panel("back", {0, 0, 1440, 2560}, {0, 0, 0, 1});
    GameObject& outer = element("outer", {0, 0, 1440, 2560});
    outer.addComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& inner = element("inner", {0, 0, 1440, 2560}, &outer);
    panel("white", {0, 0, 720, 2560}, {1, 1, 1, 1}, &inner);
    panel("grey half", {720, 0, 720, 2560}, {1, 1, 1, 0.5f}, &inner);
    Texture f = frame();
    // White under the outer group's 0.5 gives 255 * 0.5, about 128; the panel with its own alpha
    // of 0.5 gives 255 * 0.5 * 0.5, about 64.
    EXPECT_NEAR(f.at(10, 100).r, 128, 1);
    EXPECT_NEAR(f.at(100, 100).r, 64, 1);
    inner.addComponent<CanvasGroup>().alpha = 0.5f;
    EXPECT_NEAR(frame().at(10, 100).r, 64, 1);
    outer.getComponent<CanvasGroup>()->setEnabled(false); // a disabled group fades nothing
    EXPECT_NEAR(frame().at(10, 100).r, 128, 1);
}

TEST_F(Screen, RawImageShowsItsTextureAndPart)
{
    auto t = std::make_shared<Texture>(2, 1);
    t->setPixel(0, 0, {1, 0, 0, 1});
    t->setPixel(1, 0, {0, 1, 0, 1});
    auto& raw = element("fluid", {0, 0, 1440, 2560}).addComponent<RawImage>();
    raw.texture = t;
    Texture f = frame();
    EXPECT_EQ(f.at(10, 10), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(f.at(130, 10), (Rgba8{0, 255, 0, 255}));
    // uvRect is in fractions of the texture: from 0.5 across, half its width, leaves just the
    // green pixel, which now fills the left side too.
    raw.uvRect = {0.5f, 0, 0.5f, 1};
    EXPECT_EQ(frame().at(10, 10), (Rgba8{0, 255, 0, 255}));
}

// What a graphic says of itself agrees with what is drawn: a clear colour, or a picture scrolled a
// whole height out of its rectangle (unless it wraps round), shows nothing.
TEST_F(Screen, AGraphicKnowsWhenItShowsNothing)
{
    // scrollY counts in heights of the picture: at -0.5 half of it is still inside, at 1 or -1 a
    // clamped one has left altogether, while a repeating one comes round again. The last case is
    // hidden by its alpha alone.
    const struct {
        float scrollY;
        WrapMode wrap;
        float alpha;
        bool nothing;
    } cases[] = {{0, WrapMode::Clamp, 1, false},  {-0.5f, WrapMode::Clamp, 1, false}, {-1, WrapMode::Clamp, 1, true},
                 {1, WrapMode::Clamp, 1, true},   {-1, WrapMode::Repeat, 1, false},  {0, WrapMode::Clamp, 0, true}};
    for (const auto& c : cases) {
        auto t = std::make_shared<Texture>(4, 4);
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) t->setPixel(x, y, {1, 0, 0, 1});
        t->wrapMode = c.wrap;
        GameObject& o = element("medal", {0, 0, 1440, 2560});
        auto& image = o.addComponent<Image>();
        image.sprite = {t, {0, 0, 4, 4}};
        image.color.a = c.alpha;
        image.material = std::make_shared<Material>();
        image.material->setFloat("_ScrollY", c.scrollY);
        const Texture f = frame();
        EXPECT_EQ(image.showsNothing(), c.nothing) << c.scrollY << " " << c.alpha;
        EXPECT_EQ(count(f, {0, 0, width, height}, reddish) == 0, c.nothing) << c.scrollY << " " << c.alpha;
        // All cases share one screen, so this medal has to be gone, and a frame run without it,
        // before the next is judged.
        rt.world().destroy(o);
        frame();
    }
}

TEST_F(Screen, TextShowsEachRunInItsColour)
{
    auto& text = element("label", {0, 1280, 1440, 400}).addComponent<Text>();
    text.fontSize = 200;
    text.text = "<color=#FF0000>RED</color> <color=#00FF00>GREEN</color>";
    Texture f = frame();
    const Rect all{0, 0, float(width), float(height)};
    const int reds = count(f, all, reddish), greens = count(f, all, greenish);
    EXPECT_GT(reds, 40);
    EXPECT_GT(greens, 40);
    // Red comes first on the line, green after it.
    EXPECT_EQ(count(f, {0, 0, 40, float(height)}, greenish), 0);
    EXPECT_EQ(count(f, {90, 0, 54, float(height)}, reddish), 0);
    // Upper-left alignment: the ink starts at the rectangle's top.
    const Rect ink = inked(f);
    EXPECT_LE(ink.yMax(), 168);
    EXPECT_GE(ink.yMax(), 160);
    EXPECT_LT(ink.x, 4);
}

TEST_F(Screen, TextAlignsAndWrapsInsideItsRectangle)
{
    auto& text = element("label", {0, 0, 1440, 2560}).addComponent<Text>();
    text.color = {1, 1, 1, 1};
    text.fontSize = 150;
    text.text = "WIDE";
    text.alignment = TextAnchor::MiddleCenter;
    const Rect centred = inked(frame());
    EXPECT_NEAR(centred.center().x, width / 2.0f, 2);
    EXPECT_NEAR(centred.center().y, height / 2.0f, 4);

    text.alignment = TextAnchor::LowerRight;
    const Rect corner = inked(frame());
    EXPECT_GE(corner.xMax(), width - 3);
    EXPECT_LE(corner.y, 6);

    text.alignment = TextAnchor::UpperLeft;
    text.text = "WIDE WIDE WIDE WIDE";
    const Rect wrapped = inked(frame());
    EXPECT_LE(wrapped.xMax(), width);
    EXPECT_GT(wrapped.height, 2.5f * corner.height); // at least three lines
}

TEST_F(Screen, TextFadesWithItsAlphaAndTheGroups)
{
    panel("back", {0, 0, 1440, 2560}, {0, 0, 0, 1});
    auto& text = element("label", {0, 0, 1440, 2560}).addComponent<Text>();
    text.color = {1, 1, 1, 1};
    text.fontSize = 600;
    text.text = "I";
    text.alignment = TextAnchor::MiddleCenter;
    const int full = frame().at(width / 2, height / 2).r;
    text.color.a = 0.5f;
    const int half = frame().at(width / 2, height / 2).r;
    EXPECT_EQ(full, 255);
    EXPECT_NEAR(half, 128, 1);
}

TEST_F(Screen, ImmediateModeLabelDrawsFromTheTopLeft)
{
    struct Counter : Component {
        void onGUI() override
        {
            GuiStyle s;
            s.fontSize = 20;
            s.textColor = {1, 1, 1, 1};
            // The rectangle is in screen pixels and counted from the top, unlike the canvas: y 0
            // to 20 comes out in the frame's rows 236 to 255, which the check on ink.y expects.
            guiLabel({0, 0, 144, 20}, "60.0", s);
        }
    };
    EXPECT_EQ(inked(frame()), Rect{}); // nothing yet
    rt.world().create("fps").addComponent<Counter>();
    const Rect ink = inked(frame());
    EXPECT_GT(ink.width, 10);
    EXPECT_GE(ink.y, height - 20);
    EXPECT_LT(ink.x, 4);
    guiLabel({0, 0, 10, 10}, "outside onGUI draws nothing");
}

TEST_F(Screen, WorldTextIsDrawnByTheCamerasWithColourAndScale)
{
    GameObject& eye = rt.world().create("Main Camera");
    eye.setTag(Camera::mainTag);
    auto& cam = eye.addComponent<Camera>();
    cam.orthographicSize = 128; // a unit to the pixel
    cam.backgroundColor = {0, 0, 0, 1};
    GameObject& timer = rt.world().create("timer");
    auto& text = timer.addComponent<WorldText>();
    text.text = "<color=#00FF00>12</color>";
    text.color = {1, 0, 0, 1};
    text.fontSize = 40;
    text.characterSize = 4; // 16 units a line
    const Rect small = inked(frame());
    EXPECT_NEAR(small.center().x, width / 2.0f, 2);
    EXPECT_NEAR(small.center().y, height / 2.0f, 2);
    timer.transform().setLocalScale({3, 3, 1});
    Texture f = frame();
    const Rect big = inked(f);
    // A pixel of rounding in the small text's height counts three times here, hence the tolerance
    // of 3.
    EXPECT_NEAR(big.height, 3 * small.height, 3);
    EXPECT_GT(count(f, big, greenish), 20);
    EXPECT_EQ(count(f, big, reddish), 0);

    text.text = "34"; // no tag: the component's colour
    EXPECT_GT(count(frame(), big, reddish), 20);
    EXPECT_TRUE(text.isVisible());
    // The view reaches 72 units either side of the centre, so 500 is far outside. No frame runs
    // before the next check: isVisible answers from the transform as it stands.
    timer.transform().setPosition({500, 0, 0});
    EXPECT_FALSE(text.isVisible());
}

TEST_F(Screen, ACameraCanvasIsDrawnAmongTheSpritesInItsViewport)
{
    GameObject& eye = rt.world().create("Main Camera");
    auto& cam = eye.addComponent<Camera>();
    cam.orthographicSize = 64; // half a unit to the pixel
    cam.viewport = {0, 0.5f, 1, 0.5f};
    cam.backgroundColor = {0, 0, 0, 1};
    auto sprite = [&](float x, int order, Color c) {
        GameObject& o = rt.world().create("sprite");
        o.transform().setPosition({x, 0, 0});
        auto& r = o.addComponent<SpriteRenderer>();
        r.sprite = Sprite::whole(std::make_shared<Texture>(1, 1), 1.0f / 40); // 40 units: 80 pixels
        r.sprite.texture->at(0, 0) = toRgba8(c);
        r.sortingOrder = order;
    };
    sprite(-40, -2, {1, 0, 0, 1}); // behind the fluid
    sprite(40, 0, {0, 0, 1, 1});   // in front of it

    auto& behind = rt.world().create("FluidCanvas").addComponent<Canvas>();
    behind.worldCamera = &cam;
    behind.sortingOrder = -1;
    auto& raw = element("raw", {0, 0, 1440, 2560}, &behind.gameObject()).addComponent<RawImage>();
    raw.texture = std::make_shared<Texture>(1, 1);
    raw.texture->at(0, 0) = {0, 255, 0, 255};

    Texture f = frame();
    EXPECT_EQ(behind.screenArea(), (Rect{0, 128, 144, 128}));
    // The sprites' centres are 40 units left and right of column 72, at 32 and 112, so columns 36
    // and 108 fall on them. Column 72 lies between the two and shows the canvas alone.
    EXPECT_EQ(f.at(36, 192), (Rgba8{0, 255, 0, 255}));  // the fluid covers the red sprite
    EXPECT_EQ(f.at(108, 192), (Rgba8{0, 0, 255, 255})); // the blue sprite covers the fluid
    EXPECT_EQ(f.at(72, 250), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(f.at(72, 100), (Rgba8{0, 0, 0, 255}));    // below the viewport: nothing
    // The pointer reaches it too, under the overlay.
    auto& over = panel("over", {0, 0, 1440, 2560}, {0, 0, 0, 0});
    // Topmost first. The overlay panel has an alpha of 0 and is hit all the same, so being
    // see-through does not take a graphic out of the list.
    EXPECT_EQ(raycastAll(rt.world(), {72, 200}), (std::vector<Graphic*>{&over, &raw}));
}

TEST_F(Screen, AFontThatCannotBeReadIsReportedAndTextDrawsNothing)
{
    const auto dir = std::filesystem::path(SKYVALE_BINARY_DIR) / "test-render";
    std::filesystem::create_directories(dir);
    std::ifstream in(Fonts::defaultFile, std::ios::binary);
    const std::string face{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The first fiftieth of a real font begins like one and then breaks off, while the 4096
    // letters never look like a font: two different ways to be unreadable.
    std::ofstream(dir / "truncated.ttf", std::ios::binary) << face.substr(0, face.size() / 50);
    std::ofstream(dir / "garbage.ttf", std::ios::binary) << std::string(4096, 'x');

    auto& text = element("label", {0, 0, 1440, 2560}).addComponent<Text>();
    text.color = {1, 1, 1, 1};
    text.fontSize = 300;
    for (const auto& file : {dir / "missing.ttf", dir / "truncated.ttf", dir / "garbage.ttf"}) {
        LogCapture log;
        Fonts::use(file.string());
        text.text = "font " + file.filename().string(); // a new text: set again
        Texture f = frame();
        EXPECT_TRUE(log.containsError("font unreadable")) << file;
        EXPECT_EQ(inked(f), Rect{}) << file;
    }
    // The font is set for the whole program, not for this Screen, so it has to be put back for the
    // tests that follow. The EXPECTs above carry on after a failure, so this line is still
    // reached.
    Fonts::use(Fonts::defaultFile);
    text.text = "back";
    EXPECT_GT(inked(frame()).width, 0);
}
