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
