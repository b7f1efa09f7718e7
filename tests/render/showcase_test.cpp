/*
 * Renders one still scene without a window, mixing world sprites, world text, canvas interface and
 * a GUI label, and checks that the PNG written to disk holds the same pixels as the render target.
 * The test installs the display and the interface in the runtime before it creates objects, runs
 * two frames, saves, then decodes the file and compares. Small helpers supply a checkered texture,
 * fixed-size placement of rectangles and a component that draws a constant label.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/core/object.hpp"
#include "host/core/runtime.hpp"
#include "host/render/camera.hpp"
#include "host/render/display.hpp"
#include "host/render/light.hpp"
#include "host/render/sprite_renderer.hpp"
#include "host/ui/button.hpp"
#include "host/ui/canvas.hpp"
#include "host/ui/grid.hpp"
#include "host/ui/group.hpp"
#include "host/ui/image.hpp"
#include "host/ui/interface.hpp"
#include "host/ui/label.hpp"
#include "host/ui/rect.hpp"
#include "host/ui/text.hpp"
#include "host/ui/world_text.hpp"

using namespace host;

namespace {

// The integer halves of x and y are added and tested for oddness, which gives blocks of two by two
// pixels: (0, 0) sums to 0 and takes b, (2, 0) sums to 1 and takes a, (2, 2) sums to 2 and takes b
// again.
std::shared_ptr<Texture> checker(int n, Color a, Color b)
{
    auto t = std::make_shared<Texture>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) t->setPixel(x, y, (x / 2 + y / 2) % 2 ? a : b);
    return t;
}

// Both anchors go on one point, so the rectangle does not stretch with its parent and the size
// delta is its full size. The pivot is left as it was.
RectTransform& place(GameObject& o, Vec2 anchor, Vec2 position, Vec2 size)
{
    RectTransform& r = rectOf(o);
    r.setAnchorMin(anchor);
    r.setAnchorMax(anchor);
    r.setSizeDelta(size);
    r.setAnchoredPosition(position);
    return r;
}

// The text is a constant, so the picture does not depend on the real frame rate.
struct Fps : Component {
    void onGUI() override
    {
        GuiStyle s;
        s.fontSize = 19;
        s.textColor = {0, 0, 0.5f, 1};
        guiLabel({0, 0, 540, 19}, "60.0", s);
    }
};

} // namespace

// Everything on one screen, saved for a reviewer to look at.
TEST(Showcase, OneFrameOfEverythingIsDrawnAndSaved)
{
    Runtime rt;
    auto display = Display::headless(540, 960);
    display->install(rt);
    showInterface(*display, rt);
    World& w = rt.world();

    GameObject& eye = w.create("Main Camera");
    eye.setTag(Camera::mainTag);
    eye.transform().setPosition({0, 0, -10});
    auto& cam = eye.addComponent<Camera>();
    // Half the view's height: 480 units over 960 pixels make 2 pixels to the unit, and the 540
    // pixels across show x from -135 to 135.
    cam.orthographicSize = 240;
    cam.backgroundColor = {0.35f, 0.55f, 0.85f, 1};
    w.create("LevelDirectionalLight").addComponent<Light>().color = {1, 0.85f, 0.7f, 1};

    auto lit = std::make_shared<Material>();
    lit->lit = true;
    const Color tints[] = {{1, 1, 1, 1}, {1, 0.3f, 0.3f, 1}, {0.3f, 0.5f, 1, 1}};
    for (int i = 0; i < 3; ++i) {
        GameObject& s = w.create("ship");
        // The ships stand at x -90, 0 and 90, turned by -15, 0 and 15 degrees.
        s.transform().setPosition({-90.0f + 90 * i, 60, 0});
        s.transform().setRotation(15.0f * (i - 1));
        auto& r = s.addComponent<SpriteRenderer>();
        // 16 texels at 0.25 to the unit make a ship 64 units wide, 128 pixels here.
        r.sprite = Sprite::whole(checker(16, {0.9f, 0.9f, 0.9f, 1}, {0.4f, 0.4f, 0.45f, 1}), 0.25f);
        r.color = tints[i];
        // The second and third ships get separate materials, so the intensity set on the last one
        // leaves the middle one as it is.
        r.sharedMaterial = i == 0 ? lit : std::make_shared<Material>();
        if (i == 2) r.sharedMaterial->setFloat("_Intensity", 3);
    }
    GameObject& timer = w.create("textTime2");
    timer.transform().setPosition({0, 150, 0});
    timer.transform().setLocalScale({1.25f, 1.25f, 1});
    auto& t = timer.addComponent<WorldText>();
    t.text = "ready !";
    t.color = {1, 0.9176f, 0, 1};
    t.fontSize = 48;
    t.characterSize = 5;

    GameObject& root = w.create("Canvas");
    root.addComponent<Canvas>();
    GameObject& panel = w.create("grDebrief", &root);
    // The canvas is 1440 by 2560 reference units, 0.375 pixels each on this display, so the panel
    // is 487.5 pixels wide and leaves about 26 pixels free on either side.
    place(panel, {0.5f, 0.5f}, {0, -500}, {1300, 1200});
    panel.addComponent<CanvasGroup>().alpha = 0.85f;
    panel.addComponent<Image>().color = {0.1f, 0.05f, 0.2f, 1};
    GameObject& line = w.create("txtLeft", &panel);
    place(line, {0.5f, 1}, {0, -120}, {1200, 200});
    auto& text = line.addComponent<Text>();
    text.text = "<color=#FF0000><size=60>2</size></color><color=#FFFFFF><size=60> zombies on board</size></color>";
    GameObject& total = w.create("txtScoreTotal", &panel);
    place(total, {0.5f, 1}, {0, -330}, {1200, 220});
    auto& totalText = total.addComponent<Text>();
    totalText.text = "<color=#FE0072><size=150>351</size> <size=60>pts</size></color>";
    totalText.alignment = TextAnchor::MiddleCenter;

    GameObject& grid = w.create("gridLayerGroupSelectLevel", &panel);
    place(grid, {0.5f, 0}, {0, 330}, {1200, 560});
    auto& g = grid.addComponent<GridLayout>();
    // Six cells of 180 and five gaps of 20 take 1180 of the 1200 units across. The 18 buttons fill
    // three rows, 400 units high.
    g.cellSize = {180, 120};
    g.spacing = {20, 20};
    g.columns = 6;
    g.childAlignment = TextAnchor::UpperCenter;
    for (int i = 1; i <= 18; ++i) {
        GameObject& b = w.create("btLevel" + std::to_string(i), &grid);
        b.addComponent<Image>().color = {0.9f, 0.75f, 0.3f, 1};
        b.addComponent<Button>().interactable = i <= 12;
        GameObject& label = w.create("Text", &b);
        RectTransform& lr = rectOf(label);
        // Anchors on opposite corners and a zero size delta make the label exactly as large as its
        // button.
        lr.setAnchorMin({0, 0});
        lr.setAnchorMax({1, 1});
        lr.setSizeDelta({0, 0});
        auto& n = label.addComponent<Text>();
        n.text = std::to_string(i);
        n.fontSize = 64;
        n.alignment = TextAnchor::MiddleCenter;
    }
    w.create("FPSDisplay").addComponent<Fps>();

    const auto file = std::filesystem::path(SKYVALE_BINARY_DIR) / "test-render" / "showcase.png";
    rt.frame(1.0 / 60);
    rt.frame(1.0 / 60); // buttons tint themselves after their first update
    ASSERT_TRUE(display->saveScreenshot(file));

    std::ifstream in(file, std::ios::binary);
    std::vector<char> chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::byte> bytes(chars.size());
    std::transform(chars.begin(), chars.end(), bytes.begin(), [](char c) { return std::byte(c); });
    auto saved = decodePng(bytes, "showcase");
    ASSERT_TRUE(saved);
    const Texture shown = display->target().capture();
    // The sizes are asserted first because the comparison below reads 540 * 960 pixels from both
    // pictures.
    ASSERT_EQ(saved->width(), 540);
    ASSERT_EQ(saved->height(), 960);
    EXPECT_TRUE(std::equal(shown.data(), shown.data() + 540 * 960, saved->data()));
    // 0.35, 0.55 and 0.85 times 255 round to 89, 140 and 217. The point lies left of the panel.
    EXPECT_EQ(saved->at(5, 940), (Rgba8{89, 140, 217, 255})); // the camera's sky
}
