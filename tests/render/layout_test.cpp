#include "screen.hpp"

#include "host/ui/grid.hpp"

using namespace host;

TEST_F(Screen, CanvasScalesTheReferenceToTheScreen)
{
    rt.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.1f);
    EXPECT_EQ(rectOf(canvas->gameObject()).size(), (Vec2{1440, 2560}));
    EXPECT_EQ(canvas->transform().position(), (Vec3{72, 128, 0}));

    Input::state().screenWidth = 288; // twice as wide: width decides, height follows
    canvas->layout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.2f);
    EXPECT_EQ(rectOf(canvas->gameObject()).size(), (Vec2{1440, 1280}));
    canvas->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.1f);
}

TEST_F(Screen, AnchorsPivotAndOffsetsPlaceTheRectangle)
{
    GameObject& o = rt.world().create("stretched", &canvas->gameObject());
    RectTransform& r = rectOf(o);
    r.setAnchorMin({0, 0});
    r.setAnchorMax({1, 0.5f});
    r.setPivot({0.5f, 0});
    r.setSizeDelta({-100, 200});
    r.setAnchoredPosition({0, 50});
    EXPECT_EQ(r.size(), (Vec2{1340, 1480}));
    // The pivot is at the middle of the anchors' bottom edge, 50 up, relative to the
    // canvas's centre.
    EXPECT_EQ(o.transform().localPosition(), (Vec3{0, -1280 + 50, 0}));
    EXPECT_EQ(r.offsetMin(), (Vec2{50, 50}));
    EXPECT_EQ(r.offsetMax(), (Vec2{-50, 250}));

    r.setOffsetMax({-50, 0}); // the top edge down to the anchors' top
    EXPECT_EQ(r.size(), (Vec2{1340, 1230}));
    EXPECT_EQ(r.offsetMin(), (Vec2{50, 50}));
    r.setOffsetMin({0, 0});
    EXPECT_EQ(r.size(), (Vec2{1390, 1280}));
    EXPECT_EQ(r.anchoredPosition(), (Vec2{-25, 0}));
}

TEST_F(Screen, MovingTheTransformMovesTheRectangleAndResizesKeepIt)
{
    GameObject& o = element("corner", {100, 200, 50, 50});
    EXPECT_EQ(rectOf(o).anchoredPosition(), (Vec2{100, 200}));
    o.transform().setLocalPosition(o.transform().localPosition() + Vec3{0, 30, 0});
    EXPECT_EQ(rectOf(o).anchoredPosition(), (Vec2{100, 230}));

    Input::state().screenHeight = 512; // taller: the canvas grows, the corner keeps its offset
    canvas->layout();
    EXPECT_EQ(rectOf(o).anchoredPosition(), (Vec2{100, 230}));
    EXPECT_EQ(o.transform().position(), (Vec3{10, 23, 0}));
}

TEST_F(Screen, GridPlacesActiveChildrenRowByRowFromTheTopLeft)
{
    GameObject& box = element("grid", {0, 0, 1000, 1000});
    auto& grid = box.addComponent<GridLayout>();
    grid.cellSize = {200, 100};
    grid.spacing = {10, 20};
    grid.padding = {30, 0, 40, 0};
    grid.columns = 3;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&element("cell", {0, 0, 1, 1}, &box));
    cells[1]->setActive(false);
    canvas->layout();
    auto topLeft = [](GameObject* o) {
        const Rect r = rectOf(*o).rect();
        return o->transform().localPosition().xy() + Vec2{r.x, r.yMax()};
    };
    // The box's pivot is its lower-left corner: its top is at 1000.
    EXPECT_EQ(topLeft(cells[0]), (Vec2{30, 960}));
    EXPECT_EQ(topLeft(cells[2]), (Vec2{240, 960}));
    EXPECT_EQ(topLeft(cells[3]), (Vec2{450, 960}));
    EXPECT_EQ(topLeft(cells[4]), (Vec2{30, 840}));
    EXPECT_EQ(rectOf(*cells[4]).size(), (Vec2{200, 100}));

    grid.columns = 0; // as many as fit: (1000 - 30 + 10) / 210 = 4
    grid.childAlignment = TextAnchor::UpperCenter;
    canvas->layout();
    EXPECT_EQ(topLeft(cells[4]).y, 960);
    EXPECT_EQ(topLeft(cells[0]).x, 30 + (970 - 830) / 2.0f);
}

namespace {

void expectNear(Vec3 actual, Vec3 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

} // namespace

// A scene's builder places rectangles before their canvas has its size (it takes it when the
// build ends): they are in place once the build ends, and asking where things are (a layout, a
// ray cast) moves nothing, nor what was moved through its transform.
TEST_F(Screen, WhatABuildPlacesIsInPlaceWhenItEndsAndAskingWhereMovesNothing)
{
    World& w = rt.world();
    w.beginBuild();
    GameObject& built = w.create("Built");
    built.addComponent<Canvas>();
    GameObject& panel = w.create("panel", &built);
    RectTransform& p = rectOf(panel);
    p.setAnchorMin({0, 0});
    p.setAnchorMax({1, 1});
    p.setSizeDelta({0, 0});
    GameObject& corner = w.create("corner", &panel);
    RectTransform& c = rectOf(corner);
    c.setAnchorMin({1, 1});
    c.setAnchorMax({1, 1});
    c.setPivot({1, 1});
    w.endBuild();
    expectNear(corner.transform().position(), {width, height, 0}, "the screen's top-right corner");

    GameObject& figure = w.create("figure", &panel);
    rectOf(figure);
    figure.transform().setPosition({40, 60, 0});
    Canvas::of(corner)->layout();
    raycastAll(w, {72, 128});
    frame();
    expectNear(corner.transform().position(), {width, height, 0}, "the corner after a layout, a ray cast and a frame");
    expectNear(figure.transform().position(), {40, 60, 0}, "the figure moved through its transform");
}

// A rectangle moved to a parent of another size: the transform's place (kept in the world, or
// kept in the parent) is read in the new parent's rectangle, and the next layout keeps it.
TEST_F(Screen, AMoveToAnotherParentIsReadInTheNewRectangle)
{
    const struct {
        bool worldPositionStays;
        Vec2 anchored;
    } cases[] = {{true, {-690, -280}}, {false, {-290, -280}}};
    for (const auto& k : cases) {
        GameObject& narrow = element("narrow", {0, 0, 400, 400});
        GameObject& wide = element("wide", {400, 0, 1000, 1000});
        GameObject& o = rt.world().create("o", &narrow);
        rectOf(o).setAnchoredPosition({10, 20}); // anchored at the middle: 210, 220 in the narrow one
        const Vec3 world = o.transform().position(), local = o.transform().localPosition();
        o.setParent(&wide, k.worldPositionStays);
        canvas->layout();
        EXPECT_EQ(rectOf(o).anchoredPosition(), k.anchored) << k.worldPositionStays;
        if (k.worldPositionStays) expectNear(o.transform().position(), world, "kept in the world");
        else expectNear(o.transform().localPosition(), local, "kept in the parent");
        rt.world().destroy(narrow);
        rt.world().destroy(wide);
        frame();
    }
}
