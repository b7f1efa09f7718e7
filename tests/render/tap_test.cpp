/*
 * Checks that a tap named in an input script presses a button as a pointer would, or is refused
 * with a reason in the log. The script's tap lines go through the runtime's tap hook to
 * Taps::request, and the services hook runs Taps::update once per frame, which presses in one
 * frame and releases in a later one. The outcome comes back as a record through onTap, while the
 * button's own click count shows whether the interface really reacted. The fixture wires these
 * together and can be put back to its starting state between cases.
 */
#include "screen.hpp"

#include <string>
#include <vector>

#include "host/core/log.hpp"
#include "host/input/script.hpp"
#include "host/ui/button.hpp"
#include "host/ui/group.hpp"
#include "host/ui/taps.hpp"

using namespace host;

namespace {

// A button named "btPlay" in a panel, tapped from an input script.
class TapScreen : public Screen {
public:
    using Screen::panel;
    // The panel covers the full canvas. The members below are built from one another in this
    // order: the group and the face need the panel, and the button needs the face.
    GameObject& panelObject = element("panel", {0, 0, 1440, 2560});
    CanvasGroup& group = panelObject.addComponent<CanvasGroup>();
    Image& face = panel("btPlay", {200, 200, 400, 200}, {1, 1, 1, 1}, &panelObject);
    Button& button = face.gameObject().addComponent<Button>();
    Taps taps{rt.world()};
    std::vector<Taps::Record> records;
    int clicks = 0;
    LogCapture log;

    // Connects script, Taps and interface. Tests that need another route replace the hooks set
    // here.
    TapScreen()
    {
        button.onClick = [this] { ++clicks; };
        rt.hooks().tap = [this](const std::string& name) { taps.request(name); };
        rt.hooks().services = [this](double) { taps.update(); };
        taps.onTap = [this](const Taps::Record& r) { records.push_back(r); };
    }

    // Everything as it was built, the records and the log empty.
    void restore()
    {
        button.interactable = true;
        button.setEnabled(true);
        face.raycastTarget = true;
        face.gameObject().setActive(true);
        rectOf(face.gameObject()).setAnchoredPosition({200, 200});
        panelObject.setActive(true);
        group.interactable = true;
        group.blocksRaycasts = true;
        // Just the covered case creates this object, so it is usually not found.
        if (GameObject* cover = rt.world().find("cover")) rt.world().destroy(*cover);
        // A frame is drawn with the rebuilt state before the records, clicks and log are cleared,
        // so nothing that frame reports leaks into the next case.
        frame();
        records.clear();
        clicks = 0;
        log.clear();
    }

    // Times in the script are in seconds and a frame is 1/60. A tap takes two frames, so the
    // default of four leaves room for a late click or a second record to show up.
    void script(const std::string& text, int frames = 4)
    {
        rt.setInputScript(InputScript::parse(text));
        for (int i = 0; i < frames; ++i) frame();
    }
};

// The first frame presses and the second releases, and the click comes with the release. The
// button spans 200 to 600 by 200 to 400 reference units, so its centre (400, 300) is pixel (40,
// 30). The record carries the number of the frame with the press.
TEST_F(TapScreen, ATapPressesAVisibleButtonAtItsCentreOverTwoFrames)
{
    std::vector<Vec2> downs;
    button.onDown = [&] { downs.push_back(Input::pointerPosition()); };
    rt.setInputScript(InputScript::parse("0 tap btPlay\n"));
    frame();
    EXPECT_EQ(clicks, 0); // down only
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], (Vec2{40, 30})); // the button covers (20, 20) to (60, 40) in pixels
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Input::pointerHeld());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].frame, 1u);
    EXPECT_EQ(records[0].name, "btPlay");
    EXPECT_TRUE(records[0].pressed);
    EXPECT_TRUE(log.contains("tap \"btPlay\": pressed"));
    EXPECT_FALSE(log.containsError(""));
}

TEST_F(TapScreen, AButtonThePointerCannotPressIsNotPressedAndTheLogSaysWhy)
{
    // Each case breaks one condition on an otherwise pressable button, or names something that is
    // no button. The set-up functions receive the fixture as TapScreen&, so what they touch has to
    // be public there.
    struct Case {
        const char* what;
        std::function<void(TapScreen&)> setUp;
        const char* name;
        const char* why;
    };
    const Case cases[] = {
        {"no such name", [](TapScreen&) {}, "btStop", "no button has that name"},
        {"not a button", [](TapScreen&) {}, "panel", "it is not a button"},
        {"object hidden", [](TapScreen& s) { s.face.gameObject().setActive(false); }, "btPlay", "hidden (\"btPlay\" is inactive)"},
        {"panel hidden", [](TapScreen& s) { s.panelObject.setActive(false); }, "btPlay", "hidden (\"panel\" is inactive)"},
        {"button disabled", [](TapScreen& s) { s.button.setEnabled(false); }, "btPlay", "its button is disabled"},
        {"button not interactable", [](TapScreen& s) { s.button.interactable = false; }, "btPlay", "not interactable"},
        {"group not interactable", [](TapScreen& s) { s.group.interactable = false; }, "btPlay",
         "not interactable (the canvas group on \"panel\")"},
        {"covered", [](TapScreen& s) { s.panel("cover", {350, 250, 100, 100}, {0, 0, 0, 1}); }, "btPlay",
         "covered by \"cover\""},
        {"graphic takes no pointer", [](TapScreen& s) { s.face.raycastTarget = false; }, "btPlay",
         "the pointer passes through it"},
        {"group lets the pointer through", [](TapScreen& s) { s.group.blocksRaycasts = false; }, "btPlay",
         "the pointer passes through it"},
        {"off the screen", [](TapScreen& s) { rectOf(s.face.gameObject()).setAnchoredPosition({-900, 200}); }, "btPlay",
         "its centre is off the screen"},
    };
    // A refused tap must still leave exactly one record, with the reason in the log and the
    // pointer up. The cover hides just the middle of the button, from (350, 250) to (450, 350),
    // which is enough because taps aim at the centre. The button moved to x -900 has its centre at
    // -700.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp(*this);
        script(std::string("0 tap ") + c.name + "\n");
        EXPECT_EQ(clicks, 0);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_FALSE(records[0].pressed);
        EXPECT_EQ(records[0].name, c.name);
        EXPECT_TRUE(log.containsError(std::string("tap \"") + c.name + "\" not pressed: " + c.why));
        EXPECT_FALSE(Input::pointerHeld());
        restore();
    }
}

// Every tap holds the pointer for a press and a release frame, so the three requests made at time
// 0 start in frames 1, 3 and 5. The last release falls in frame 6, and the queue is empty well
// before frame 8.
TEST_F(TapScreen, TapsAtOneTimeAreMadeOneAfterAnother)
{
    script("0 tap btPlay\n0 tap btPlay\n0 tap btPlay\n", 8);
    EXPECT_EQ(clicks, 3);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].frame, 1u);
    EXPECT_EQ(records[1].frame, 3u);
    EXPECT_EQ(records[2].frame, 5u);
    EXPECT_TRUE(taps.idle());
}

TEST_F(TapScreen, APressTakenBeforeTheInterfaceSeesItIsNotATap)
{
    // Something over the interface (a video, an advert card) takes the new touches.
    rt.hooks().services = [this](double) {
        // The order matters: update() makes the press first, and taking the new touches straight
        // after keeps it from the interface. The tap is then recorded as not pressed.
        taps.update();
        Input::state().takeNewTouches();
    };
    script("0 tap btPlay\n");
    EXPECT_EQ(clicks, 0);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0].pressed);
    EXPECT_TRUE(log.containsError("tap \"btPlay\" not pressed: the press did not reach it"));
}

// The press lands away from the button and lasts from 0 to 0.1 seconds, with the tap in between at
// 0.05. Ten frames run past the release, which shows that the refused tap is dropped and not made
// later.
TEST_F(TapScreen, ATapWhileThePointerIsHeldIsRefused)
{
    script("0 press 0.9 0.1\n0.05 tap btPlay\n0.1 release\n", 10);
    EXPECT_EQ(clicks, 0);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0].pressed);
    EXPECT_TRUE(log.containsError("the pointer is held down by an earlier press"));
}

// One frame leaves the tap pressed but not released, with no record yet. Leaving the inner scope
// destroys the Taps object, and that has to write the record and let go of the pointer.
TEST_F(TapScreen, ARunEndingBetweenPressAndReleaseStillRecordsTheTap)
{
    {
        Taps early(rt.world());
        early.onTap = [this](const Taps::Record& r) { records.push_back(r); };
        rt.hooks().tap = [&early](const std::string& name) { early.request(name); };
        rt.hooks().services = [&early](double) { early.update(); };
        script("0 tap btPlay\n", 1);
        EXPECT_TRUE(records.empty());
        // Both hooks hold a reference to the local object, so they are cleared before it goes out
        // of scope.
        rt.hooks().services = nullptr;
        rt.hooks().tap = nullptr;
    }
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].pressed);
    EXPECT_FALSE(Input::pointerHeld());
}

// The fixture already created one event system. With a second one in the world, the press must
// still give a single click.
TEST_F(TapScreen, ASecondEventSystemNeverMakesAPressCountTwice)
{
    rt.world().create("SceneEventSystem").addComponent<EventSystem>();
    script("0 tap btPlay\n");
    EXPECT_EQ(clicks, 1);
}

} // namespace
