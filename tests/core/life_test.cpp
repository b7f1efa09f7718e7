/*
 * Drives a host::Runtime frame by frame and checks which life calls objects get, in what order,
 * and when destroyed ones are gone. Recorder components append their calls to a journal that tests
 * compare or search, often after clearing it so that only the latest calls count. Once injects an
 * action in the middle of an update or a disable, and Refs show whether an object still lives. The
 * later tests cover lookup, transforms and refs with a runtime of their own.
 */
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/core/runtime.hpp"
#include "recorder.hpp"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Shorter than the 0.02 s fixed step: the first such frame runs no fixed update, the second
// reaches 0.033 s and runs one. Expected journals with or without a fixed entry depend on this.
constexpr double frame60 = 1.0 / 60;

// Runs a callback once, from inside an update or when disabled.
enum class When { Update, Disable };
template <When when>
class Once : public host::Component {
public:
    explicit Once(std::function<void()> f) : f_(std::move(f)) {}
    void update() override { run(When::Update); }
    void onDisable() override { run(When::Disable); }

private:
    void run(When now)
    {
        if (now != when) return;
        // The member is emptied before the call, so later updates, or a second disable set off by
        // the callback itself, find nothing to run. The local keeps the callable alive while it
        // runs.
        if (auto f = std::exchange(f_, nullptr)) f();
    }
    std::function<void()> f_;
};
using OnUpdate = Once<When::Update>;
using OnDisable = Once<When::Disable>;

// Holds a reference to an object, as a kept intro holds the menu it belongs to: the dead
// object's memory lasts until the holder goes.
struct Holder : host::Component {
    explicit Holder(host::GameObject& o) : held(&o) {}
    host::Ref<host::GameObject> held;
};

struct LifeCalls : ::testing::Test {
    std::vector<std::string> journal; // outlives the runtime, which still calls in while it ends
    host::Runtime rt;
    // The label names both the object and its journal entries. Under an active parent, or none,
    // awake and enable are already in the journal on return; under an inactive parent nothing is
    // written yet.
    host::GameObject& recorded(const std::string& label, host::GameObject* parent = nullptr)
    {
        auto& o = rt.world().create(label, parent);
        o.addComponent<Recorder>(journal, label);
        return o;
    }
};

TEST_F(LifeCalls, AwakeAndEnableAtCreationThenStartBeforeTheFirstFrameCalls)
{
    recorded("a");
    EXPECT_THAT(journal, ElementsAre("a:awake", "a:enable"));
    journal.clear();
    rt.frame(0.021); // one fixed step
    EXPECT_THAT(journal, ElementsAre("a:start", "a:fixed", "a:update", "a:late"));
}

TEST_F(LifeCalls, ObjectCreatedDuringAnUpdateStartsNextFrameBeforeItsUpdate)
{
    auto& maker = rt.world().create("maker");
    maker.addComponent<OnUpdate>([&] { recorded("late-born"); });
    rt.frame(frame60);
    EXPECT_THAT(journal, ElementsAre("late-born:awake", "late-born:enable"));
    journal.clear();
    rt.frame(frame60);
    // The second 1/60 s frame completes the first 0.02 s fixed step.
    EXPECT_THAT(journal, ElementsAre("late-born:start", "late-born:fixed", "late-born:update", "late-born:late"));
}

TEST_F(LifeCalls, DisabledComponentGetsNoCallsAndReenablingResumesThem)
{
    auto& o = recorded("a");
    auto* r = o.getComponent<Recorder>();
    // Disabled before any frame has run, so start is still owed; it comes after re-enabling,
    // before the first update.
    r->setEnabled(false);
    rt.frame(frame60);
    EXPECT_THAT(journal, ElementsAre("a:awake", "a:enable", "a:disable"));
    journal.clear();
    r->setEnabled(true);
    // The fixed clock ran on while the component was disabled: two frames make 0.033 s, so a fixed
    // call is due here.
    rt.frame(frame60);
    EXPECT_THAT(journal, ElementsAre("a:enable", "a:start", "a:fixed", "a:update", "a:late"));
}

TEST_F(LifeCalls, InactiveParentHidesChildrenAndActivationAwakesThemOnce)
{
    auto& parent = rt.world().create("parent");
    // Must precede the child's creation, or the child would awake at once and the journal would
    // not be empty below.
    parent.setActive(false);
    auto& child = recorded("child", &parent);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(child.activeInHierarchy());
    rt.frame(frame60);
    EXPECT_THAT(journal, IsEmpty());
    parent.setActive(true);
    EXPECT_THAT(journal, ElementsAre("child:awake", "child:enable"));
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_THAT(journal, ElementsAre("child:awake", "child:enable", "child:disable", "child:enable"));
}

TEST_F(LifeCalls, DestroyDuringAnUpdateHappensAtTheEndOfTheFrame)
{
    auto& victim = recorded("victim");
    auto& killer = rt.world().create("killer");
    killer.addComponent<OnUpdate>([&] { rt.world().destroy(victim); });
    host::Ref<host::GameObject> ref(&victim);
    // The exact list has no late update: once destroyed, the victim skips the rest of the frame's
    // calls and gets only disable and destroy. There is no fixed call either, as 1/60 s is below
    // the step.
    rt.frame(frame60);
    // The victim was created first, so its update ran before the killer's in that frame.
    EXPECT_THAT(journal, ElementsAre("victim:awake", "victim:enable", "victim:start", "victim:update", "victim:disable",
                                     "victim:destroy"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(rt.world().find("victim"), nullptr);
}

TEST_F(LifeCalls, DestroyedParentTakesItsChildrenAlong)
{
    auto& parent = recorded("parent");
    auto& child = recorded("child", &parent);
    host::Ref<host::GameObject> childRef(&child);
    rt.world().destroy(parent);
    rt.frame(frame60);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(rt.world().objectCount(), 0u);
}

// A focus frame lives under the button it frames and goes home to its owner when the owner is
// disabled, which happens while the owner is being destroyed.
TEST_F(LifeCalls, AnObjectMovedUnderADyingOneByItsLastCallsGoesWithIt)
{
    auto& owner = recorded("owner");
    // The button is not under the owner, so the frame joins the owner's tree only through the move
    // in onDisable, when the unload is already under way.
    auto& frame = recorded("frame", &recorded("button"));
    owner.addComponent<OnDisable>([&] { frame.setParent(&owner, false); });
    auto& keeper = rt.world().create("keeper");
    // Keeps the dead owner's memory in being after the unload, so the frame has to be destroyed in
    // its own right and cannot merely vanish with its parent's storage.
    keeper.addComponent<Holder>(owner);
    rt.world().keepOnLoad(keeper);
    rt.world().unloadScene();
    EXPECT_EQ(rt.world().objectCount(), 1u) << "only the kept object stays";
    EXPECT_THAT(journal, Contains("frame:destroy"));
}

TEST_F(LifeCalls, AnObjectMovedOutOfADyingOneByItsLastCallsGoesAndLeavesNoTraceOnItsNewParent)
{
    auto& shelf = recorded("shelf");
    rt.world().keepOnLoad(shelf);
    auto& owner = recorded("owner");
    auto& frame = recorded("frame", &owner);
    // The new parent is kept, but the frame was already condemned with its old one, so the move
    // must not save it.
    owner.addComponent<OnDisable>([&] { frame.setParent(&shelf, false); });
    rt.world().unloadScene();
    EXPECT_EQ(rt.world().objectCount(), 1u);
    EXPECT_EQ(shelf.transform().childCount(), 0u);
    EXPECT_THAT(journal, Contains("frame:destroy"));
}

TEST_F(LifeCalls, DelayedDestroyCountsGameTime)
{
    auto& o = recorded("popup");
    host::Ref<host::GameObject> ref(&o);
    rt.world().destroy(o, 0.5f);
    for (int i = 0; i < 29; ++i) rt.frame(frame60);
    EXPECT_TRUE(ref);
    // The 29 frames so far make 0.483 s. The 30th lands on 0.5 s give or take rounding, so a 31st
    // (0.517 s) is run before the ref must be empty.
    rt.frame(frame60);
    rt.frame(frame60);
    EXPECT_FALSE(ref);
}

TEST_F(LifeCalls, TemplateBuildDefersAwakeUntilTheWholeHierarchyExists)
{
    struct FindsChild : host::Component {
        bool sawChild = false;
        void awake() override { sawChild = gameObject().findChild("wing/tip") != nullptr; }
    };
    host::Template ship{"ship", [](host::GameObject& root) {
                            // Added before wing and tip exist, so sawChild can be true only if
                            // awake waits for the whole builder to finish.
                            root.addComponent<FindsChild>();
                            auto& wing = root.world().create("wing", &root);
                            root.world().create("tip", &wing);
                        }};
    auto& made = rt.world().instantiate(ship, {10, 20, 0}, 90);
    EXPECT_TRUE(made.getComponent<FindsChild>()->sawChild);
    EXPECT_EQ(made.transform().position(), (host::Vec3{10, 20, 0}));
    EXPECT_FLOAT_EQ(made.findChild("wing")->transform().rotation(), 90);
}

TEST_F(LifeCalls, MessagesReachEveryComponentOfAnActiveObjectOnly)
{
    auto& o = recorded("rock");
    o.addComponent<Recorder>(journal, "rock2");
    journal.clear();
    o.sendMessage("msgBlooded");
    EXPECT_THAT(journal, ElementsAre("rock:message msgBlooded", "rock2:message msgBlooded"));
    journal.clear();
    o.setActive(false);
    journal.clear();
    o.sendMessage("msgBlooded");
    EXPECT_THAT(journal, IsEmpty());
}

TEST(Find, ByNameTagAndChildPathSeeOnlyWhatTheyShould)
{
    host::Runtime rt;
    auto& a = rt.world().create("LimitTopRight");
    auto& wall1 = rt.world().create("wall");
    auto& wall2 = rt.world().create("wall");
    wall1.setTag("TagWallPlayer");
    wall2.setTag("TagWallPlayer");
    auto& hidden = rt.world().create("collWallHuman", &a);
    hidden.setActive(false);
    EXPECT_EQ(rt.world().find("LimitTopRight"), &a);
    EXPECT_EQ(rt.world().find("collWallHuman"), nullptr); // inactive objects are not found by name
    EXPECT_EQ(a.findChild("collWallHuman"), &hidden);     // but are as children
    EXPECT_EQ(rt.world().findAllWithTag("TagWallPlayer").size(), 2u);
    wall2.setActive(false);
    EXPECT_EQ(rt.world().findAllWithTag("TagWallPlayer").size(), 1u);
    EXPECT_EQ(rt.world().findWithTag("TagHooker"), nullptr);
}

TEST(TransformTree, ReparentingKeepsTheWorldPlacement)
{
    host::Runtime rt;
    auto& ship = rt.world().create("ship");
    ship.transform().setPosition({100, 50, 0});
    ship.transform().setRotation(90);
    ship.transform().setLocalScale({2, 2, 1});
    auto& human = rt.world().create("human");
    human.transform().setPosition({110, 50, 0});
    // World placement is kept by recomputing the local one: scale 1 under a parent scaled by 2
    // becomes 0.5, and an angle of 0 under 90 needs a local turn of -90.
    human.setParent(&ship);
    EXPECT_NEAR(human.transform().position().x, 110, 1e-4);
    EXPECT_NEAR(human.transform().position().y, 50, 1e-4);
    EXPECT_NEAR(human.transform().localScale().x, 0.5, 1e-6);
    EXPECT_NEAR(human.transform().rotation(), 0, 1e-4);
    // Local (10, 0) scaled by 2 and turned a quarter: the child sits 20 above... after
    // resetting its local placement it follows the parent's frame.
    human.transform().setLocalPosition({5, 0, 0});
    // Local (5, 0) doubled is (10, 0), turned by 90 degrees is (0, 10), and added to the ship's
    // (100, 50) gives (100, 60).
    EXPECT_NEAR(human.transform().position().x, 100, 1e-4);
    EXPECT_NEAR(human.transform().position().y, 60, 1e-4);
    ship.transform().translate({-100, 0, 0});
    EXPECT_NEAR(human.transform().position().x, 0, 1e-4);
    // With false the local numbers stay and the world place changes: without a parent, local (5,
    // 0, 0) is the world position.
    human.setParent(nullptr, false);
    EXPECT_EQ(human.transform().position(), (host::Vec3{5, 0, 0}));
}

TEST(TransformTree, RotationIsReportedBetweenZeroAnd360AndCyclesAreRefused)
{
    host::Runtime rt;
    auto& a = rt.world().create("a");
    auto& b = rt.world().create("b", &a);
    b.transform().setLocalRotation(-30);
    EXPECT_FLOAT_EQ(b.transform().rotation(), 330);
    a.setParent(&b); // would make a loop
    EXPECT_EQ(a.parent(), nullptr);
    auto before = b.transform().revision();
    // Moving the parent must raise the child's revision too, although the child's own local values
    // did not change.
    a.transform().translate({1, 0, 0});
    EXPECT_GT(b.transform().revision(), before);
}

TEST(Refs, ComponentRefEmptiesWithItsObject)
{
    std::vector<std::string> journal;
    host::Runtime rt;
    auto& o = rt.world().create("zombie");
    host::Ref<Recorder> r(&o.addComponent<Recorder>(journal, "z"));
    EXPECT_TRUE(r);
    rt.world().destroy(o);
    EXPECT_TRUE(r); // freed at the frame's end, like the host engines do
    rt.frame(frame60);
    EXPECT_FALSE(r);
}

} // namespace
