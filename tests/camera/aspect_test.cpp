/*
 * Checks how a camera's viewport is fitted to screens of other shapes, and how pixel positions are
 * then turned to that viewport. ScreenFitter keeps the fitted camera and the black one behind it
 * in statics, which its static helpers read, so a test must fit a camera before it asks for sizes
 * or pointer places. The fixtures set the screen size first and add the component second, and most
 * tests read the result without running a frame. CameraFitter, tested last, keeps its own ratio
 * and needs a frame before its fit shows.
 */
#include "camera_scene.hpp"

#include <string>

#include "level/screen_fitter.hpp"
#include "level/camera_fitter.hpp"

using host::Rect;
using host::Vec2;
using host::Vec3;

namespace {

class Fitting : public CameraScene {
protected:
    // Every call makes a new main camera in the same world, so a test that calls it twice has two
    // of them. The screen must be sized before the component is added, because the tests read the
    // viewport straight after.
    host::Camera& fitted(int width, int height)
    {
        screen(width, height);
        host::Camera& c = mainCamera();
        c.gameObject().addComponent<ScreenFitter>();
        return c;
    }
};

// Compares with a tolerance, since the fractions come from float divisions such as 1080 / 2340.
void expectViewport(const Rect& got, const Rect& want)
{
    EXPECT_NEAR(got.x, want.x, 1e-6);
    EXPECT_NEAR(got.y, want.y, 1e-6);
    EXPECT_NEAR(got.width, want.width, 1e-6);
    EXPECT_NEAR(got.height, want.height, 1e-6);
}

struct Fit {
    int width, height;
    Rect viewport;
    // Whether a background camera is expected to exist for this size.
    bool bars;
};

// The share of a 1080 x 2340 screen's height left to bars: 0.4615 / 0.5625 is 0.8205, which leaves
// 0.1795, half of it below the view and half above.
constexpr float tallInset = 1 - (1080.0f / 2340.0f) / 0.5625f;

// Fitting is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class Screens : public Fitting, public testing::WithParamInterface<Fit> {};

TEST_P(Screens, AreFittedToNineBySixteenWithBarsWhereNeeded)
{
    const Fit& c = GetParam();
    host::Camera& cam = fitted(c.width, c.height);
    EXPECT_EQ(ScreenFitter::cam.get(), &cam);
    expectViewport(cam.viewport, c.viewport);
    // The static must read as empty for a size without bars, even when an earlier test in the same
    // process had a background camera.
    EXPECT_EQ(static_cast<bool>(ScreenFitter::backgroundCam), c.bars);
    EXPECT_EQ(rt.world().find("BackgroundCam") != nullptr, c.bars);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Screens,
                         testing::Values(Fit{1080, 1920, {0, 0, 1, 1}, false},
                                         Fit{1081, 1920, {0, 0, 1, 1}, false}, // equal to the hundredth
                                         Fit{1080, 2340, {0, tallInset / 2, 1, 1 - tallInset}, true},
                                         Fit{1200, 1920, {0.05f, 0, 0.9f, 1}, true},
                                         Fit{1440, 1920, {0.125f, 0, 0.75f, 1}, true}),
                         [](const testing::TestParamInfo<Fit>& i) {
                             // gtest takes only letters, digits and underscores in these names,
                             // hence the "x" between the sizes.
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

TEST_F(Fitting, BarsComeFromABlackCameraBehindEveryOtherThatDrawsNothing)
{
    fitted(1080, 2340);
    // A second camera with a very low depth, to show that the background camera still sorts before
    // it.
    mainCamera().depth = -100;
    host::Camera* behind = ScreenFitter::backgroundCam.get();
    ASSERT_NE(behind, nullptr);
    EXPECT_EQ(behind->gameObject().name(), "BackgroundCam");
    EXPECT_EQ(behind->depth, -2147483648.0f);
    EXPECT_EQ(host::Camera::all(rt.world()).front(), behind);
    EXPECT_EQ(behind->clearFlags, host::CameraClear::SolidColor);
    EXPECT_EQ(behind->backgroundColor, (host::Color{0, 0, 0, 1}));
    EXPECT_EQ(behind->cullingMask, 0u);
    expectViewport(behind->viewport, {0, 0, 1, 1});
}

TEST_F(Fitting, OneBackgroundCameraServesEveryFit)
{
    fitted(1080, 2340);
    host::Camera* first = ScreenFitter::backgroundCam.get();
    // A second main camera is fitted on the same tall screen; it must take over the existing
    // background camera.
    mainCamera().gameObject().addComponent<ScreenFitter>();
    EXPECT_EQ(ScreenFitter::backgroundCam.get(), first);
    int drawingNothing = 0;
    // An empty culling mask marks a background camera, so the sum counts them.
    for (host::Camera* c : host::Camera::all(rt.world())) drawingNothing += c->cullingMask == 0;
    EXPECT_EQ(drawingNothing, 1);
}

TEST_F(Fitting, AFittingScreenRemovesTheBackgroundCameraOfAnEarlierFit)
{
    fitted(1080, 2340);
    fitted(1080, 1920);
    // The checks wait one frame because a destroyed object goes at the end of a frame.
    frames(1);
    EXPECT_FALSE(ScreenFitter::backgroundCam);
    EXPECT_EQ(rt.world().find("BackgroundCam"), nullptr);
}

TEST_F(Fitting, TheMainCameraIsFittedFromAnObjectWithoutCamera)
{
    screen(1200, 1920);
    host::Camera& cam = mainCamera();
    // The fitter's object has no camera of its own, so the tagged main camera has to be found and
    // fitted instead.
    rt.world().create("fitter").addComponent<ScreenFitter>();
    EXPECT_EQ(ScreenFitter::cam.get(), &cam);
    expectViewport(cam.viewport, {0.05f, 0, 0.9f, 1});
}

TEST_F(Fitting, WithoutAnyCameraItSaysSoAndTheScreenStaysWhole)
{
    screen(1080, 2340);
    rt.world().create("fitter").addComponent<ScreenFitter>();
    EXPECT_TRUE(log.containsError("No camera available"));
    EXPECT_FALSE(ScreenFitter::cam);
    EXPECT_FALSE(ScreenFitter::backgroundCam);
    // With no camera to ask, the helpers fall back to the full screen in pixels.
    EXPECT_EQ(ScreenFitter::screenHeight(), 2340);
    EXPECT_EQ(ScreenFitter::screenRect(), (Rect{0, 0, 1080, 2340}));
}

// A camera showing the middle quarter of a 1080 x 1920 screen.
class FittedQuarter : public Fitting {
protected:
    // The viewport is replaced after the fit, so the helpers must read the camera's present
    // viewport, not the one the fit worked out. In pixels it spans 270 to 810 across and 480 to
    // 1440 up.
    FittedQuarter() { fitted(1080, 1920).viewport = {0.25f, 0.25f, 0.5f, 0.5f}; }
    static void pointerAt(Vec2 p) { host::Input::state().move(p); }
};

TEST_F(FittedQuarter, SizesAndOffsetsArePixelsOfTheViewport)
{
    EXPECT_EQ(ScreenFitter::screenHeight(), 960);
    EXPECT_EQ(ScreenFitter::screenWidth(), 540);
    EXPECT_EQ(ScreenFitter::xOffset(), 270);
    EXPECT_EQ(ScreenFitter::yOffset(), 480);
    EXPECT_EQ(ScreenFitter::screenRect(), (Rect{270, 480, 540, 960}));
}

// Rounding would give 360 for the width, so 359 shows that the fraction is dropped.
TEST_F(FittedQuarter, SizesAreTruncated)
{
    ScreenFitter::cam->viewport = {0.1f, 0.1f, 0.333f, 0.333f};
    EXPECT_EQ(ScreenFitter::screenHeight(), 639); // 639.36
    EXPECT_EQ(ScreenFitter::screenWidth(), 359);  // 359.64
    EXPECT_EQ(ScreenFitter::xOffset(), 108);
    EXPECT_EQ(ScreenFitter::yOffset(), 192);
}

TEST_F(FittedQuarter, ThePointerCountsFromTheViewportCorner)
{
    pointerAt({300, 500});
    // The viewport's corner is at 270, 480, so 300 - 270 and 500 - 480 remain.
    EXPECT_EQ(ScreenFitter::mousePosition(), (Vec3{30, 20, 0}));
}

// Unlike mousePosition, this keeps whole-screen coordinates: y is flipped to 1920 - y, then both
// axes are held in the viewport. The screen corner 0, 0 becomes 0, 1920 and is clamped to 270,
// 1440.
TEST_F(FittedQuarter, GuiPointerIsCountedFromTheTopAndKeptInTheViewport)
{
    pointerAt({540, 1920 - 700}); // inside: 700 from the top
    EXPECT_EQ(ScreenFitter::guiMousePosition(), (Vec2{540, 700}));
    pointerAt({0, 0}); // bottom-left corner of the screen
    EXPECT_EQ(ScreenFitter::guiMousePosition(), (Vec2{270, 1440}));
}

struct Clamp {
    Vec3 in;
    Vec3 out;
};

TEST_F(FittedQuarter, PositionsAreClampedIntoTheViewportAndKeepTheirDepth)
{
    // One point inside, one past the right and bottom edges, one past the left and top. Only x and
    // y are clamped.
    const Clamp cases[] = {
        {{500, 900, 3}, {500, 900, 3}},
        {{1000, 100, 5}, {810, 480, 5}},
        {{-20, 2000, -1}, {270, 1440, -1}},
    };
    for (const Clamp& c : cases) {
        EXPECT_EQ(ScreenFitter::guiRePosition(c.in), c.out);
        EXPECT_EQ(ScreenFitter::guiAspectPosition(c.in), c.out.xy());
    }
}

// The given scale plays no part in the result, so even a zero scale gives one half.
TEST_F(FittedQuarter, RescaleIsTheViewportFractionWhateverTheScale)
{
    for (Vec3 s : {Vec3{1, 1, 1}, Vec3{7, 8, 9}, Vec3{0, 0, 0}})
        EXPECT_EQ(ScreenFitter::guiReScale(s), (Vec3{0.5f, 0.5f, 1}));
}

struct NarrowFit {
    int width, height;
    Rect viewport;
};

TEST_F(Fitting, AspectCameraFitsItsOwnCameraToItsNarrowerRatio)
{
    // Each ratio is the screen's aspect over the target's. Above 1 the width shrinks to 1 / r1;
    // below 1 the height shrinks to r2.
    const float r1 = (1080.0f / 1920.0f) / CameraFitter::targetAspect; // wider: bars left and right
    const float r2 = (1080.0f / 2340.0f) / CameraFitter::targetAspect; // taller: bars above and below
    const NarrowFit cases[] = {
        {1080, 1920, {(1 - 1 / r1) / 2, 0, 1 / r1, 1}},
        {1080, 2340, {0, (1 - r2) / 2, 1, r2}},
    };
    for (const NarrowFit& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        screen(c.width, c.height);
        host::Camera& cam = mainCamera();
        cam.gameObject().addComponent<CameraFitter>();
        // This fit happens when the component starts, so it takes a frame to show.
        frames(1);
        expectViewport(cam.viewport, c.viewport);
        cam.viewport = {0, 0, 1, 1};
        frames(1);
        expectViewport(cam.viewport, {0, 0, 1, 1}); // once, when it starts
    }
    // The expected viewports above hold only while the target lies between the two screens'
    // aspects; these checks fail if targetAspect is moved out of that range.
    EXPECT_LT(r2, 1);
    EXPECT_GT(r1, 1);
}

} // namespace
