/*
 * Drives a small canvas with pointer presses and checks which button handlers run, how the button
 * is tinted and which graphics a ray cast finds. The fixture puts one button inside a panel with a
 * canvas group and logs the handler calls, in order, in a single list that the tests compare.
 * Rectangles are given in canvas units and points in pixels, ten units to a pixel, so the button
 * at 200 to 600 units across is hit from pixel 20 to 60. The last two tests use the plain screen
 * without the button.
 */
#include "screen.hpp"

#include <string>
#include <vector>

#include "host/ui/button.hpp"
#include "host/ui/group.hpp"
#include "host/ui/text.hpp"

using namespace host;

namespace {

// In pixels: the button covers (20, 20) to (60, 40) on the 144 x 256 screen.
constexpr Vec2 onButton{40, 30}, offButton{100, 200};

} // namespace

class ButtonScreen : public Screen {
public:
    // The order of these members matters: the group and the face are built on the panel object,
    // and the button on the face, so moving one above what it uses would read a reference not yet
    // bound.
    GameObject& panelObject = element("panel", {0, 0, 1440, 2560});
    CanvasGroup& group = panelObject.addComponent<CanvasGroup>();
    Image& face = panel("button", {200, 200, 400, 200}, {1, 1, 1, 1}, &panelObject);
    Button& button = face.gameObject().addComponent<Button>();
    std::vector<std::string> calls;

    ButtonScreen()
    {
        button.onClick = [this] { calls.push_back("click"); };
        button.onDown = [this] { calls.push_back("down"); };
        button.onUp = [this] { calls.push_back("up"); };
    }
};

TEST_F(ButtonScreen, PressCallsTheHandlerOnlyWhenEverythingAllowsIt)
{
    struct Case {
        const char* what;
        std::function<void(ButtonScreen&)> setUp;
        bool clicks;
    };
    const Case cases[] = {
        {"interactable", [](ButtonScreen&) {}, true},
        {"button not interactable", [](ButtonScreen& s) { s.button.interactable = false; }, false},
        {"group not interactable", [](ButtonScreen& s) { s.group.interactable = false; }, false},
        {"group disabled lets it through",
         [](ButtonScreen& s) {
             s.group.interactable = false;
             s.group.setEnabled(false);
         },
         true},
        {"button component disabled", [](ButtonScreen& s) { s.button.setEnabled(false); }, false},
        {"object inactive", [](ButtonScreen& s) { s.face.gameObject().setActive(false); }, false},
        {"panel inactive", [](ButtonScreen& s) { s.panelObject.setActive(false); }, false},
        {"group lets the pointer through", [](ButtonScreen& s) { s.group.blocksRaycasts = false; }, false},
        {"graphic takes no pointer", [](ButtonScreen& s) { s.face.raycastTarget = false; }, false},
    };
    // The cases share one fixture, so every switch a case may flip is put back first; otherwise
    // one refusal would carry over into the next case.
    for (const Case& c : cases) {
        button.interactable = true;
        button.setEnabled(true);
        face.raycastTarget = true;
        face.gameObject().setActive(true);
        panelObject.setActive(true);
        group.setEnabled(true);
        group.interactable = true;
        group.blocksRaycasts = true;
        calls.clear();
        c.setUp(*this);
        tap(onButton);
        // Just the clicks are counted, because a press can log "down" and "up" even where no click
        // is allowed.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "click"), c.clicks ? 1 : 0) << c.what;
    }
}

TEST_F(ButtonScreen, DownAndUpFollowThePointerWhateverTheState)
{
    button.interactable = false;
    press(onButton);
    EXPECT_EQ(calls, (std::vector<std::string>{"down"}));
    release();
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));
}

TEST_F(ButtonScreen, ReleasingElsewhereDoesNotClick)
{
    press(onButton);
    // Move and release are queued together for one frame, so the pointer is already off the button
    // when it lets go. The "up" still reaches the button that took the press.
    pending = [](Input::State& s) {
        s.move(offButton);
        s.release();
    };
    rt.frame(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));
    tap(offButton);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ButtonScreen, ALabelOnTheButtonPassesThePressToIt)
{
    auto& label = element("Text", {0, 0, 400, 200}, &face.gameObject()).addComponent<Text>();
    label.text = "Go";
    tap(onButton);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "click"), 1);
}

TEST_F(ButtonScreen, AGraphicOnTopTakesThePress)
{
    // The cover spans pixels 0 to 144 by 0 to 100, over the button, and even "down" must not be
    // logged.
    panel("cover", {0, 0, 1440, 1000}, {0, 0, 0, 0}); // invisible, but in the way
    tap(onButton);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonScreen, StateTintsTheButtonsGraphic)
{
    auto tintOf = [&] { return face.tint; };
    rt.frame(1.0 / 60);
    EXPECT_EQ(tintOf(), button.normalColor);
    press(onButton);
    EXPECT_EQ(tintOf(), button.pressedColor);
    release();
    // The button's own flag stays true here; the disabled tint has to come from the group above
    // it.
    group.interactable = false;
    rt.frame(1.0 / 60);
    EXPECT_EQ(tintOf(), button.disabledColor);
    EXPECT_NEAR(frame().at(40, 30).r, 0.78 * 0.5 * 255, 2);
}

TEST_F(Screen, RayCastListsEveryGraphicUnderThePointTopmostFirst)
{
    auto& back = panel("back", {0, 0, 1440, 2560}, {0, 0, 0, 1});
    auto& middle = panel("middle", {0, 0, 720, 2560}, {1, 0, 0, 1});
    GameObject& ghost = element("ghost", {0, 0, 1440, 2560});
    ghost.addComponent<CanvasGroup>().blocksRaycasts = false;
    panel("through", {0, 0, 1440, 2560}, {1, 1, 1, 1}, &ghost);
    auto& top = panel("top", {0, 0, 300, 300}, {0, 1, 0, 1});
    auto& second = rt.world().create("Overlay").addComponent<Canvas>();
    second.sortingOrder = 1;
    auto& over = element("over", {0, 0, 100, 100}, &second.gameObject()).addComponent<Image>();

    // At x = 5 the point is inside "over" (0 to 10 pixels), "top" (0 to 30) and "middle" (0 to
    // 72). The overlay canvas comes first for its higher sorting order, then later siblings before
    // earlier ones. "through" covers the point too, but its group lets rays pass.
    EXPECT_EQ(raycastAll(rt.world(), {5, 5}), (std::vector<Graphic*>{&over, &top, &middle, &back}));
    EXPECT_EQ(raycastAll(rt.world(), {50, 5}), (std::vector<Graphic*>{&middle, &back}));
    EXPECT_EQ(raycastAll(rt.world(), {100, 5}), (std::vector<Graphic*>{&back}));
    EXPECT_TRUE(raycastAll(rt.world(), {200, 5}).empty());
}

TEST_F(Screen, RayCastFollowsTurnedAndScaledRectangles)
{
    auto& bar = panel("bar", {720, 1280, 1000, 100}, {1, 1, 1, 1});
    rectOf(bar.gameObject()).setPivot({0, 0.5f});
    bar.transform().setRotation(90); // now pointing up from the centre, 100 pixels long
    EXPECT_EQ(raycastAll(rt.world(), {72, 190}).size(), 1u);
    // Unturned, the bar would run from x = 72 to 172 at this height and be hit.
    EXPECT_TRUE(raycastAll(rt.world(), {120, 128}).empty());
    // Half the length leaves the bar from y = 128 to 178, so 190 now misses and 170 still hits.
    bar.transform().setLocalScale({0.5f, 1, 1});
    EXPECT_TRUE(raycastAll(rt.world(), {72, 190}).empty());
    EXPECT_EQ(raycastAll(rt.world(), {72, 170}).size(), 1u);
}
