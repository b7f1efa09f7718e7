/*
 * Checks how sprites reach the screen by drawing small scenes and reading single pixels back.
 * Tests place unit squares through the Stage fixture, change a renderer, material, texture or
 * camera, draw a frame and compare bytes at points worked out from the scale of 10 pixels to the
 * unit. The last two tests draw nothing and question the camera and the renderer directly. Exact
 * comparison is used where channels are fully on or off, and a tolerance where a product or blend
 * has to be rounded.
 */
#include "stage.hpp"

#include "host/render/light.hpp"
#include "host/render/material.hpp"

using namespace host;

namespace {
// The pixel where the world's origin falls, 50 on both axes, while the camera stands at x 0 and y
// 0. A point at x units lies at mid + 10 * x.
constexpr int mid = Stage::size / 2;
} // namespace

// The red square covers pixels 45 to 54, so mid - 4 is inside and mid - 6 outside. The green one
// starts at 50 - 30 = 20 and ends at 29, so the samples at 21 and 29 hit it while 19 and 31 miss.
TEST_F(Stage, SpriteCoversItsSizeAroundItsPivot)
{
    square({0, 0, 0}, {1, 0, 0, 1});
    square({-3, -3, 0}, {0, 1, 0, 1}, {0, 0}); // lower-left corner at (-3, -3)
    Texture f = frame();
    EXPECT_EQ(bytesAt(f, mid, mid), (Bytes{255, 0, 0, 255}));
    EXPECT_EQ(bytesAt(f, mid - 4, mid + 4), (Bytes{255, 0, 0, 255}));
    EXPECT_EQ(bytesAt(f, mid - 6, mid), (Bytes{0, 0, 0, 255}));
    EXPECT_EQ(bytesAt(f, mid - 30 + 1, mid - 30 + 1), (Bytes{0, 255, 0, 255}));
    EXPECT_EQ(bytesAt(f, mid - 30 + 9, mid - 30 + 9), (Bytes{0, 255, 0, 255}));
    EXPECT_EQ(bytesAt(f, mid - 30 - 1, mid - 30 + 5), (Bytes{0, 0, 0, 255}));
    EXPECT_EQ(bytesAt(f, mid - 30 + 11, mid - 30 + 5), (Bytes{0, 0, 0, 255}));
}

// The halved channels differ between the two colours, so each factor shows up by itself: red is 1
// * 0.5, green 0.5 * 1, and blue stays at 1. Half of 255 is 127.5, hence the tolerance.
TEST_F(Stage, TintIsRendererColourTimesMaterialColour)
{
    auto& r = square({0, 0, 0}, {1, 1, 1, 1});
    r.color = {1, 0.5f, 1, 1};
    r.sharedMaterial = std::make_shared<Material>();
    r.sharedMaterial->setColor("_Color", {0.5f, 1, 1, 1});
    EXPECT_TRUE(near(bytesAt(frame(), mid, mid), {128, 128, 255, 255}));
}

// A quarter grey is 63.75 of 255. Times 2 and 3 it gives about 128 and 191, while times 5 it would
// be 319 and stops at 255. Alpha is not scaled.
TEST_F(Stage, IntensityBrightensBeyondOne)
{
    auto& r = square({0, 0, 0}, {0.25f, 0.25f, 0.25f, 1});
    r.sharedMaterial = std::make_shared<Material>();
    struct Case {
        float intensity;
        int expected;
    };
    for (Case c : {Case{1, 64}, Case{2, 128}, Case{3, 191}, Case{5, 255}}) {
        // The same material is changed between frames, so the new value has to be picked up by the
        // next draw.
        r.sharedMaterial->setFloat("_Intensity", c.intensity);
        const Bytes p = bytesAt(frame(), mid, mid);
        EXPECT_TRUE(near(p, {c.expected, c.expected, c.expected, 255}, 3)) << "intensity " << c.intensity << ": " << p;
    }
}

// Half of the red and half of the blue behind add up to about 128 and 127. The alpha read back
// stays 255, as the background was opaque.
TEST_F(Stage, HalfTransparentSpriteBlendsWithWhatIsBehind)
{
    camera->backgroundColor = {0, 0, 1, 1};
    square({0, 0, 0}, {1, 0, 0, 0.5f});
    EXPECT_TRUE(near(bytesAt(frame(), mid, mid), {128, 0, 127, 255}));
}

// The white squares sit at pixels 30 and 70 and differ in the lit flag, so the light's colour
// comes out unchanged on the left and has no effect on the right.
TEST_F(Stage, LightColourTintsOnlyLitSprites)
{
    auto& lit = square({-2, 0, 0}, {1, 1, 1, 1});
    lit.sharedMaterial = std::make_shared<Material>();
    lit.sharedMaterial->lit = true;
    square({2, 0, 0}, {1, 1, 1, 1});
    rt.world().create("LevelDirectionalLight").addComponent<Light>().color = {1, 0.5f, 0, 1};
    Texture f = frame();
    EXPECT_TRUE(near(bytesAt(f, mid - 20, mid), {255, 128, 0, 255}));
    EXPECT_EQ(bytesAt(f, mid + 20, mid), (Bytes{255, 255, 255, 255}));
}

// With the pivot on the left edge the sprite covers pixels 50 to 59. Flipped, it covers 40 to 49
// with red still next to the pivot, and the place it left shows the background again.
TEST_F(Stage, MirroringFlipsAboutThePivot)
{
    auto two = std::make_shared<Texture>(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) two->setPixel(x, y, x < 5 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    // The colour passed here fills a texture that the next line replaces; square() does not set
    // the renderer's tint.
    auto& r = square({0, 0, 0}, {});
    r.sprite = Sprite::whole(two, 10, {0, 0.5f}); // pivot on the left edge
    Texture plain = frame();
    EXPECT_EQ(bytesAt(plain, mid + 2, mid), (Bytes{255, 0, 0, 255}));
    EXPECT_EQ(bytesAt(plain, mid + 8, mid), (Bytes{0, 0, 255, 255}));
    r.flipX = true;
    Texture flipped = frame();
    EXPECT_EQ(bytesAt(flipped, mid - 2, mid), (Bytes{255, 0, 0, 255}));
    EXPECT_EQ(bytesAt(flipped, mid - 8, mid), (Bytes{0, 0, 255, 255}));
    EXPECT_EQ(bytesAt(flipped, mid + 5, mid), (Bytes{0, 0, 0, 255}));
}

// The bar is 2 pixels wide and 30 high with its pivot at the foot. A quarter turn to the left lays
// it over x 20 to 49, so pixel 30 is white, while 70 would be hit by a clockwise turn and (50, 70)
// by no turn.
TEST_F(Stage, RotationTurnsCounterClockwise)
{
    auto& r = square({0, 0, 0}, {1, 1, 1, 1}, {0.5f, 0});
    r.transform().setLocalScale({0.2f, 3, 1}); // a thin bar standing up from the centre
    r.transform().setRotation(90);              // now pointing left
    Texture f = frame();
    EXPECT_EQ(bytesAt(f, mid - 20, mid), (Bytes{255, 255, 255, 255}));
    EXPECT_EQ(bytesAt(f, mid + 20, mid), (Bytes{0, 0, 0, 255}));
    EXPECT_EQ(bytesAt(f, mid, mid + 20), (Bytes{0, 0, 0, 255}));
}

// The camera is at z -10, so a smaller z is nearer. Sorting order is compared first: red with
// order 1 beats green although green is nearer. Depth decides between blue at z 2 and yellow at z
// 1.
TEST_F(Stage, HigherSortingOrderThenNearerDepthDrawsOnTop)
{
    auto& low = square({0, 0, 0}, {1, 0, 0, 1});
    low.sortingOrder = 1;
    square({0, 0, -5}, {0, 1, 0, 1}); // nearer but lower order
    square({3, 0, 2}, {0, 0, 1, 1});
    square({3, 0, 1}, {1, 1, 0, 1}); // same order, nearer than the blue one
    Texture f = frame();
    EXPECT_EQ(bytesAt(f, mid, mid), (Bytes{255, 0, 0, 255}));
    EXPECT_EQ(bytesAt(f, mid + 30, mid), (Bytes{255, 255, 0, 255}));
}

TEST_F(Stage, CullingMaskSkipsLayersItDoesNotDraw)
{
    auto& r = square({0, 0, 0}, {1, 1, 1, 1});
    r.gameObject().setLayer(9);
    // One bit stands for one layer; this mask has every bit set but the ninth.
    camera->cullingMask = ~(1u << 9);
    EXPECT_EQ(bytesAt(frame(), mid, mid), (Bytes{0, 0, 0, 255}));
    camera->cullingMask = 1u << 9;
    EXPECT_EQ(bytesAt(frame(), mid, mid), (Bytes{255, 255, 255, 255}));
}

// The first camera fills the screen with black, the second clears the right half to green, and the
// third clears nothing and adds the square on top. Camera::main() still finds the fixture's
// camera, the one that was given the tag.
TEST_F(Stage, CamerasDrawByDepthIntoTheirViewports)
{
    auto& second = rt.world().create("side").addComponent<Camera>();
    second.viewport = {0.5f, 0, 0.5f, 1};
    second.backgroundColor = {0, 1, 0, 1};
    second.depth = 1;
    auto& overlay = rt.world().create("over").addComponent<Camera>();
    overlay.clearFlags = CameraClear::Nothing; // draws over what is there
    overlay.depth = 2;
    auto& r = square({0, 0, 0}, {1, 1, 1, 1});
    r.gameObject().setLayer(3);
    // With layer 3 hidden from the first two cameras, the white pixel in the middle can come from
    // the overlay alone.
    camera->cullingMask = second.cullingMask = ~(1u << 3);
    overlay.cullingMask = 1u << 3;
    Texture f = frame();
    EXPECT_EQ(bytesAt(f, 10, 10), (Bytes{0, 0, 0, 255}));
    EXPECT_EQ(bytesAt(f, 90, 10), (Bytes{0, 255, 0, 255}));
    EXPECT_EQ(bytesAt(f, mid, mid), (Bytes{255, 255, 255, 255}));
    EXPECT_EQ(Camera::main(), camera);
}

// The picture is red below and blue above. Scrolling by 0.5 brings blue down into the lower half;
// the upper half is then empty when clamped and red when repeated. At -1 the clamped picture has
// left the quad, and 2.5 repeated looks like 0.5 because whole pictures drop out.
TEST_F(Stage, ScrollShiftsThePictureDownInsideItsQuad)
{
    auto stripes = std::make_shared<Texture>(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) stripes->setPixel(x, y, y < 5 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    auto& r = square({0, 0, 0}, {});
    r.sprite = Sprite::whole(stripes, 10);
    r.sharedMaterial = std::make_shared<Material>();
    struct Case {
        WrapMode wrap;
        float scroll;
        Bytes top, bottom;
    };
    const Bytes red{255, 0, 0, 255}, blue{0, 0, 255, 255}, none{0, 0, 0, 255};
    for (Case c : {Case{WrapMode::Clamp, 0, blue, red}, Case{WrapMode::Clamp, 0.5f, none, blue},
                   Case{WrapMode::Clamp, -0.5f, red, none}, Case{WrapMode::Clamp, -1, none, none},
                   Case{WrapMode::Repeat, 0.5f, red, blue}, Case{WrapMode::Repeat, 2.5f, red, blue}}) {
        stripes->wrapMode = c.wrap;
        r.sharedMaterial->setFloat("_ScrollY", c.scroll);
        Texture f = frame();
        EXPECT_EQ(bytesAt(f, mid, mid + 3), c.top) << "scroll " << c.scroll;
        EXPECT_EQ(bytesAt(f, mid, mid - 3), c.bottom) << "scroll " << c.scroll;
    }
}

// Two frames of 0.25 seconds and the short one in frame() scroll by about half a picture, which
// wraps red into the upper half. The sample is far enough from the stripe edges that one frame
// more or less does not matter.
TEST_F(Stage, SpeedScrollsWithGameTime)
{
    auto stripes = std::make_shared<Texture>(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) stripes->setPixel(x, y, y < 5 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    stripes->wrapMode = WrapMode::Repeat;
    auto& r = square({0, 0, 0}, {});
    r.sprite = Sprite::whole(stripes, 10);
    r.sharedMaterial = std::make_shared<Material>();
    r.sharedMaterial->setFloat("_Speed", 1); // a picture a second
    rt.frame(0.25);
    rt.frame(0.25);
    EXPECT_EQ(bytesAt(frame(), mid, mid + 3), (Bytes{255, 0, 0, 255}));
}

TEST_F(Stage, TextureChangesShowAfterApply)
{
    auto t = std::make_shared<Texture>(1, 1);
    t->setPixel(0, 0, {1, 0, 0, 1});
    auto& r = square({0, 0, 0}, {});
    // One texel at 0.1 to the unit is 10 units wide and fills the view. The first frame shows it
    // without apply(), but the later setPixel stays unseen until apply() is called.
    r.sprite = Sprite::whole(t, 0.1f);
    EXPECT_EQ(bytesAt(frame(), mid, mid), (Bytes{255, 0, 0, 255}));
    t->setPixel(0, 0, {0, 1, 0, 1});
    EXPECT_EQ(bytesAt(frame(), mid, mid), (Bytes{255, 0, 0, 255}));
    t->apply();
    EXPECT_EQ(bytesAt(frame(), mid, mid), (Bytes{0, 255, 0, 255}));
}

// No frame is drawn here, so the answer has to follow the current state of camera and renderer.
// From x 16 the camera sees 11 to 21, which takes in the square at 19.5 to 20.5.
TEST_F(Stage, VisibilityFollowsTheCamera)
{
    auto& r = square({20, 0, 0}, {1, 1, 1, 1}); // 20 units right; the view is 10 wide
    EXPECT_FALSE(r.isVisible());
    camera->transform().setPosition({16, 0, -10});
    EXPECT_TRUE(r.isVisible());
    r.gameObject().setLayer(5);
    camera->cullingMask = ~(1u << 5);
    EXPECT_FALSE(r.isVisible());
    // All layers are drawn again, so the last check fails visibility through the disabled renderer
    // alone.
    camera->cullingMask = ~0u;
    r.setEnabled(false);
    EXPECT_FALSE(r.isVisible());
}

// The camera's position maps to the middle, (50, 50). One unit right and one down is 10 pixels
// each, giving (60, 40), so screen y grows upwards.
TEST_F(Stage, ScreenAndWorldPointsMapBothWays)
{
    camera->transform().setPosition({10, 20, -10});
    EXPECT_EQ(camera->worldToScreenPoint({10, 20, 0}), (Vec2{50, 50}));
    EXPECT_EQ(camera->worldToScreenPoint({11, 19, 0}), (Vec2{60, 40}));
    const Vec3 back = camera->screenToWorldPoint({60, 40});
    EXPECT_FLOAT_EQ(back.x, 11);
    EXPECT_FLOAT_EQ(back.y, 19);
}
