/*
 * Checks how background layers are stretched to the camera's width and moved with its height. A
 * layer takes its vertical stretch from its image height and depth, and its place from where the
 * camera stands between the lowest and highest heights held by FollowCamera. The fixture therefore
 * builds a camera with both, and tests either call recalcBackground for the scale or run a frame
 * with cameraAt for the position. At 1080 x 1920 the view is 112.5 units wide and 200 high.
 */
#include "camera_scene.hpp"

#include <cmath>
#include <memory>

#include "host/render/sprite_renderer.hpp"
#include "level/follow_camera.hpp"
#include "level/fullscreen_sprite.hpp"

using host::Vec3;

namespace {

// Half the height of the view, so the camera sees 100 units above and below its centre.
constexpr float orthoSize = 100;
constexpr int imageWidth = 64;

class Layers : public CameraScene {
protected:
    host::Camera& camera = mainCamera({0, 0, -10}, orthoSize);
    // Used for its height range alone: it has no target here, so it leaves the camera where
    // cameraAt puts it.
    FollowCamera& follow = camera.gameObject().addComponent<FollowCamera>();

    Layers()
    {
        follow.minCamY = 0;
        follow.maxCamY = 300;
    }

    static host::Sprite image(int height, int width = imageWidth)
    {
        return host::Sprite::whole(std::make_shared<host::Texture>(width, height));
    }

    // Image and depth are filled in before the components wake, so the layer's first look finds
    // both.
    FullscreenSprite& layer(BackdropDistance dist, int imageHeight, int width = imageWidth)
    {
        host::GameObject& o = authored("layer", [&](host::GameObject& g) {
            g.addComponent<host::SpriteRenderer>().sprite = image(imageHeight, width);
            g.addComponent<FullscreenSprite>().dist = dist;
        });
        return *o.getComponent<FullscreenSprite>();
    }

    // The renderer must have an image, because the bounds are dereferenced without a check.
    static host::Rect boundsOf(const FullscreenSprite& l) { return *l.gameObject().getComponent<host::SpriteRenderer>()->bounds(); }
    // The frame lets the layer follow the camera to its new height.
    void cameraAt(float y)
    {
        camera.transform().setPosition({0, y, -10});
        frames(1);
    }
};

struct Stretch {
    BackdropDistance dist;
    int imageHeight;
    double vertical; // vertical stretch over horizontal
};

TEST_F(Layers, EachDepthStretchesItsImageHeightAgainstItsOwnReference)
{
    // The reference heights are 256 for FAR, 512 for NEAR and 768 for CLOSE, and the stretch is
    // image height over reference: a CLOSE image of 384 gives 0.5.
    const Stretch cases[] = {
        {BackdropDistance::FAR, 512, 2},   {BackdropDistance::FAR, 256, 1},  {BackdropDistance::NEAR, 512, 1},
        {BackdropDistance::NEAR, 1024, 2}, {BackdropDistance::CLOSE, 768, 1}, {BackdropDistance::CLOSE, 384, 0.5},
    };
    for (const Stretch& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << static_cast<int>(c.dist) << ", " << c.imageHeight << " px");
        FullscreenSprite& l = layer(c.dist, c.imageHeight);
        l.recalcBackground();
        const Vec3 scale = l.transform().localScale();
        EXPECT_DOUBLE_EQ(l.dRatioSpr, c.vertical);
        EXPECT_FLOAT_EQ(scale.y / scale.x, static_cast<float>(c.vertical));
        EXPECT_FLOAT_EQ(boundsOf(l).width, 0.5625f * 2 * orthoSize); // exactly the camera's width
        EXPECT_FLOAT_EQ(scale.z, 1);
    }
}

struct Screen {
    int width, height;
    double visibleWidth;
};

TEST_F(Layers, CoverTheWiderScreensAndTheFittedWidthOfTallerOnes)
{
    // The width is 200 times the aspect, but never under 9:16: 1200 / 1920 gives 125, while 1080 /
    // 2340 would give 92.3 and is held at 112.5.
    const Screen cases[] = {{1080, 1920, 112.5}, {1200, 1920, 125}, {1080, 2340, 112.5}};
    for (const Screen& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        screen(c.width, c.height);
        FullscreenSprite& l = layer(BackdropDistance::FAR, 256);
        l.recalcBackground();
        EXPECT_DOUBLE_EQ(l.dCamSizeWidth, c.visibleWidth);
        EXPECT_DOUBLE_EQ(l.dCamSizeHeight, 2 * orthoSize);
        EXPECT_NEAR(boundsOf(l).width, c.visibleWidth, 1e-3);
    }
}

TEST_F(Layers, AnUnknownDepthKeepsItsScale)
{
    // With a depth it has no reference for, the layer leaves both its scale and the ratio of 1
    // alone.
    FullscreenSprite& l = layer(static_cast<BackdropDistance>(3), 512);
    l.transform().setLocalScale({2, 3, 1});
    l.recalcBackground();
    EXPECT_EQ(l.transform().localScale(), (Vec3{2, 3, 1}));
    EXPECT_DOUBLE_EQ(l.dRatioSpr, 1);
}

// This 64 x 768 image becomes 112.5 x 1350 units. Its bottom starts at -100 and ends at 400 - 1350
// = -950, so a layer taller than view and range together sinks as the camera rises. Between the
// ends the place is linear in the camera's height.
TEST_F(Layers, MeetTheViewBottomAtTheLowestCameraAndItsTopAtTheHighest)
{
    FullscreenSprite& l = layer(BackdropDistance::CLOSE, 768);
    cameraAt(0);
    EXPECT_NEAR(boundsOf(l).y, 0 - orthoSize, 1e-3);
    cameraAt(300);
    EXPECT_NEAR(boundsOf(l).yMax(), 300 + orthoSize, 1e-3);
    cameraAt(150);
    EXPECT_DOUBLE_EQ(l.dPercent, 0.5);
    EXPECT_NEAR(l.transform().position().y, (l.dPosYMin + l.dPosYMax) / 2, 1e-3);
    EXPECT_FLOAT_EQ(l.transform().position().x, 0);
}

// 144 x 256 pixels at 112.5 units wide: 200 units high, the view's height.
TEST_F(Layers, ALayerAsTallAsTheViewStaysStillOnScreen)
{
    // At equal heights, meeting the view's bottom and meeting its top are the same place, so the
    // layer travels exactly as far as the camera.
    FullscreenSprite& l = layer(BackdropDistance::FAR, 256, 144);
    for (float y : {0.0f, 150.0f, 300.0f}) {
        cameraAt(y);
        EXPECT_NEAR(boundsOf(l).y, y - orthoSize, 1e-3) << "camera at " << y;
    }
}

// 144 x 512 pixels, twice as stretched: 800 units, the view's height plus the camera's range.
TEST_F(Layers, ALayerAsTallAsViewAndRangeStaysStillInTheWorld)
{
    // At the highest camera the view's top is 700, and 700 - 800 is -100, the same bottom as at
    // the lowest.
    follow.maxCamY = 600;
    FullscreenSprite& l = layer(BackdropDistance::FAR, 512, 144);
    for (float y : {0.0f, 150.0f, 600.0f}) {
        cameraAt(y);
        EXPECT_NEAR(boundsOf(l).y, -orthoSize, 1e-3) << "camera at " << y;
    }
}

TEST_F(Layers, ACameraWithNoRangeLeavesTheLayerAtItsLowestPlace)
{
    // An empty range would mean dividing by zero for dPercent. It must be 0 instead, wherever the
    // camera stands.
    follow.maxCamY = follow.minCamY = 0;
    FullscreenSprite& l = layer(BackdropDistance::NEAR, 512);
    for (float y : {0.0f, 40.0f, -40.0f}) {
        cameraAt(y);
        EXPECT_TRUE(std::isfinite(l.transform().position().y)) << "camera at " << y;
        EXPECT_DOUBLE_EQ(l.dPercent, 0);
        EXPECT_FLOAT_EQ(l.transform().position().y, static_cast<float>(l.dPosYMin));
    }
}

TEST_F(Layers, ANewImageIsFittedOnRecalc)
{
    FullscreenSprite& l = layer(BackdropDistance::FAR, 256);
    frames(1);
    auto& renderer = *l.gameObject().getComponent<host::SpriteRenderer>();
    // Twice as wide and twice as tall: the width must still come out at 112.5, and 512 / 256
    // raises the ratio to 2. Both need the sprite to be read again on recalc.
    renderer.sprite = image(512, imageWidth * 2);
    l.recalcBackground();
    EXPECT_DOUBLE_EQ(l.dRatioSpr, 2);
    EXPECT_FLOAT_EQ(boundsOf(l).width, 112.5f);
}

TEST_F(Layers, ALayerWithoutImageIsLeftUnscaled)
{
    host::GameObject& o = authored("empty layer", [](host::GameObject& g) {
        g.addComponent<host::SpriteRenderer>();
        g.addComponent<FullscreenSprite>();
    });
    // With no image there is no width to divide by, so scale and position must stay finite and
    // untouched by the fit.
    frames(2);
    EXPECT_EQ(o.transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_TRUE(std::isfinite(o.transform().position().y));
}

} // namespace
