/*
 * Checks when scene loads take effect and what survives them. Two small scenes are registered by
 * name, each building one object whose Recorder writes its life-cycle calls into a shared journal.
 * A load asked for outside a frame happens at once; one asked for by a component during a frame
 * waits until the frame's end. Asynchronous requests hand back an operation that tells whether the
 * load is done and whether it failed. The last-wins rule and the refusal of unknown names are
 * tested through these operations.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "host/core/log.hpp"
#include "host/core/runtime.hpp"
#include "recorder.hpp"

using ::testing::ElementsAre;

namespace {

constexpr double frame60 = 1.0 / 60;

// Asks for a load as soon as it starts, then waits inside a sequence on an object that the load
// itself removes.
struct CatalogueProbe : host::Component {
    std::string next;
    std::shared_ptr<host::LoadOperation> op;
    bool sawDone = false;
    void start() override { startSequence(leave()); }
    host::Sequence leave()
    {
        // The operation is kept in a member, as the waiting condition reads it through `this` each
        // time it is tested.
        op = host::scenes().loadAsync(next);
        co_await host::until([this] { return op->isDone; });
        sawDone = true; // never reached: the scene goes first
    }
};

struct SceneLoads : ::testing::Test {
    // Declared before the runtime and so destroyed after it: the recorders hold on to this journal
    // and must not outlive it.
    std::vector<std::string> journal;
    host::Runtime rt;
    void SetUp() override
    {
        rt.scenes().add("Skyvale_Menu_2.0", [this](host::World& w) {
            // The builder runs at each load of the scene, not here, so the journal stays empty
            // until then.
            w.create("menu").addComponent<Recorder>(journal, "menu");
        });
        rt.scenes().add("Skyvale2.0", [this](host::World& w) {
            w.create("level").addComponent<Recorder>(journal, "level");
        });
    }
};

TEST_F(SceneLoads, OutsideAFrameTheLoadHappensAtOnce)
{
    // No frame is running, so the new world can be looked at on the very next line.
    EXPECT_TRUE(rt.scenes().load("Skyvale_Menu_2.0"));
    EXPECT_EQ(rt.scenes().activeName(), "Skyvale_Menu_2.0");
    EXPECT_NE(rt.world().find("menu"), nullptr);
}

TEST_F(SceneLoads, DuringAFrameItHappensAtTheFramesEndAndTheOldSceneGoes)
{
    rt.scenes().load("Skyvale_Menu_2.0");
    auto& menu = *rt.world().find("menu");
    auto& leaver = menu.addComponent<CatalogueProbe>();
    // Set before the frame, because start() runs inside it and reads the name.
    leaver.next = "Skyvale2.0";
    auto op = std::shared_ptr<host::LoadOperation>();
    // Drops the entries from building the menu, leaving only what the frame itself causes.
    journal.clear();
    rt.frame(frame60);
    EXPECT_EQ(rt.scenes().activeName(), "Skyvale2.0");
    EXPECT_EQ(rt.world().find("menu"), nullptr);
    // The old scene finishes its whole frame, late update included, before it is torn down, and
    // only then is the new one built. The level has no "start" entry yet: that waits for its first
    // frame.
    EXPECT_THAT(journal, ElementsAre("menu:start", "menu:update", "menu:late", "menu:disable", "menu:destroy",
                                     "level:awake", "level:enable"));
}

TEST_F(SceneLoads, AsyncOperationReportsDone)
{
    std::shared_ptr<host::LoadOperation> op;
    auto& caller = rt.world().create("caller").addComponent<Recorder>(journal, "caller");
    (void)caller;
    rt.frame(frame60);
    struct Asker : host::Component {
        // Points at the test's own variable, since the asker goes away with the old scene while
        // the result is still needed.
        std::shared_ptr<host::LoadOperation>* out;
        void update() override
        {
            // Asks only while no operation is there, so further updates would not start the load
            // again.
            if (!*out) *out = host::scenes().loadAsync("Skyvale2.0");
        }
    };
    rt.world().create("asker").addComponent<Asker>().out = &op;
    rt.frame(frame60);
    ASSERT_TRUE(op);
    // The request was made during this frame and is done when frame() returns, as loads are
    // carried out at its end.
    EXPECT_TRUE(op->isDone);
}

TEST_F(SceneLoads, ObjectsKeptOnLoadSurviveWithTheirChildren)
{
    rt.scenes().load("Skyvale_Menu_2.0");
    auto& intro = rt.world().create("introVideo");
    auto& music = rt.world().create("music", &intro);
    // Marking a child is enough to keep the parent; were only the child kept, "introVideo" would
    // be gone below. The addresses are compared to show that the same objects survive, not rebuilt
    // ones.
    rt.world().keepOnLoad(music); // marks its root
    rt.scenes().load("Skyvale2.0");
    EXPECT_EQ(rt.world().find("introVideo"), &intro);
    EXPECT_EQ(intro.findChild("music"), &music);
    EXPECT_EQ(rt.world().find("menu"), nullptr);
}

TEST_F(SceneLoads, NamesComeInTheOrderTheyWereAdded)
{
    rt.scenes().add("Skyvale_Splash", [](host::World&) {});
    rt.scenes().add("Skyvale2.0", [](host::World&) {}); // again: keeps its place
    EXPECT_THAT(rt.scenes().names(), ElementsAre("Skyvale_Menu_2.0", "Skyvale2.0", "Skyvale_Splash"));
}

TEST_F(SceneLoads, UnknownSceneIsRefusedAndLogged)
{
    host::LogCapture log;
    rt.scenes().load("Skyvale_Menu_2.0");
    // A refused load returns false and leaves the active scene alone, here the menu loaded just
    // before.
    EXPECT_FALSE(rt.scenes().load("Skyvale3.0"));
    EXPECT_TRUE(log.containsError("Skyvale3.0"));
    EXPECT_EQ(rt.scenes().activeName(), "Skyvale_Menu_2.0");
}

// A leaver that waits for its load as the level does, and notes how it ended.
struct Waiter : host::Component {
    std::string next;
    std::shared_ptr<host::LoadOperation> op;
    bool resumed = false;
    void start() override { startSequence(leave()); }
    host::Sequence leave()
    {
        op = host::scenes().loadAsync(next);
        co_await host::until([this] { return op->isDone; });
        resumed = true;
    }
};

TEST_F(SceneLoads, AnUnknownAsyncLoadEndsAtOnceAsFailedAndTheSceneStays)
{
    host::LogCapture log;
    rt.scenes().load("Skyvale2.0");
    // Sits on the level's own object, so its sequence can go on only if the scene really stays.
    auto& waiter = rt.world().find("level")->addComponent<Waiter>();
    waiter.next = "Skyvale_Menu_3.0";
    journal.clear();
    // The request is made in the first frame; the others give the sequence time to resume and show
    // the level still updating.
    for (int i = 0; i < 3; ++i) rt.frame(frame60);
    ASSERT_TRUE(waiter.op);
    EXPECT_TRUE(waiter.op->isDone);
    // isDone alone says only that waiting is over. A failed operation is done as well, so loaded()
    // is what tells success.
    EXPECT_TRUE(waiter.op->failed);
    EXPECT_FALSE(waiter.op->loaded());
    EXPECT_TRUE(waiter.resumed); // no hang
    EXPECT_EQ(rt.scenes().activeName(), "Skyvale2.0");
    EXPECT_FALSE(rt.scenes().pending());
    EXPECT_EQ(rt.world().find("level"), &waiter.gameObject());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "level:update"), 3); // it goes on, every frame
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "level:disable"), 0);
    EXPECT_TRUE(log.containsError("Scene not found: \"Skyvale_Menu_3.0\" is not a registered scene; staying in \"Skyvale2.0\""));
}

TEST_F(SceneLoads, ALaterRequestOfTheSameFrameWinsAndTheEarlierEndsAsFailed)
{
    rt.scenes().load("Skyvale2.0");
    std::shared_ptr<host::LoadOperation> first, second;
    struct Asker : host::Component {
        std::function<void()> ask;
        void update() override
        {
            if (ask) ask();
            // Cleared after one call, so the pair of requests is made in one frame only.
            ask = nullptr;
        }
    };
    rt.world().create("asker").addComponent<Asker>().ask = [&] {
        first = host::scenes().loadAsync("Skyvale_Menu_2.0");
        // Names the scene that is already active, and still counts as a load. It replaces the menu
        // request, which ends as done and failed so that anything waiting on it is released.
        second = host::scenes().loadAsync("Skyvale2.0");
    };
    rt.frame(frame60);
    EXPECT_TRUE(first->isDone && first->failed);
    EXPECT_TRUE(second->loaded());
    EXPECT_EQ(rt.scenes().activeName(), "Skyvale2.0");
}

TEST_F(SceneLoads, EveryStartedSceneIsToldByName)
{
    std::vector<std::string> started;
    rt.scenes().onStarted([&](const std::string& name) { started.push_back(name); });
    rt.scenes().load("Skyvale_Menu_2.0");
    // The unknown name starts nothing, so the listener hears two names from three requests.
    rt.scenes().load("Nowhere");
    rt.scenes().load("Skyvale2.0");
    EXPECT_THAT(started, ElementsAre("Skyvale_Menu_2.0", "Skyvale2.0"));
}

} // namespace
