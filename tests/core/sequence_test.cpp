/*
 * Steps host sequences, which are coroutines, through a real runtime and checks on which frame
 * they resume, end or are refused. The fixture builds a runtime with one component. A test starts
 * a sequence on that component, advances time with rt.frame, then reads flags that the coroutine
 * sets through references. Those flags and the lambdas that make the coroutines are locals of the
 * test, so they must stay alive for as long as the sequence can resume.
 */
#include <functional>

#include <gtest/gtest.h>

#include "host/core/log.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"

namespace {

// The fixed step turns durations into frame counts: 0.1 s is six frames and 0.05 s is three.
constexpr double frame60 = 1.0 / 60;

// A component whose sequences are given from outside.
struct Host : host::Component {};

struct Sequences : ::testing::Test {
    host::Runtime rt;
    // Must stay declared after rt, because its initializer already creates the object in rt's
    // world.
    Host& host = rt.world().create("host").addComponent<Host>();

    // Frames run until `done` turns true, at most `limit`; returns how many ran.
    int framesUntil(const bool& done, int limit = 1000)
    {
        // `done` is read through a reference, so a change made inside rt.frame ends the loop. A
        // flag that is already true gives 0. A result equal to `limit` does not tell whether the
        // flag turned true on the last frame, so callers who care also check `done`.
        int n = 0;
        while (!done && n < limit) {
            rt.frame(frame60);
            ++n;
        }
        return n;
    }
};

// The wait is a by-value parameter and lives in the coroutine's own frame, so a temporary may be
// passed. `done` stays a reference to the caller's variable.
host::Sequence waitThen(host::TimedWait w, bool& done)
{
    co_await w;
    done = true;
}

struct WaitCase {
    const char* name;
    // A factory rather than a ready wait, so the wait is made inside the test, after the time
    // scale is set.
    std::function<host::TimedWait()> wait;
    float timeScale;
    int frames; // frames until the sequence finishes; 0 = never within the limit
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class EveryWait : public Sequences, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(EveryWait, ResumesAfterTheRightNumberOfFrames)
{
    const WaitCase& c = GetParam();
    host::Time::setTimeScale(c.timeScale);
    bool done = false;
    host.startSequence(waitThen(c.wait(), done));
    int ran = framesUntil(done, 200);
    // A wait that should never end is given the full 200 frames, about 3.3 s of real time against
    // its 0.5 s.
    if (c.frames == 0) EXPECT_FALSE(done);
    else EXPECT_EQ(ran, c.frames);
}

// At half speed a frame adds 1/120 s of game time, so 0.5 s takes 60 frames, and at scale 0 it
// never comes. Real seconds and the frame waits ignore the scale. The names become test name
// suffixes, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    TimeScales, EveryWait,
    ::testing::Values(WaitCase{"nextFrame", [] { return host::nextFrame(); }, 1, 1},
                      WaitCase{"nextFrameFrozen", [] { return host::nextFrame(); }, 0, 1},
                      WaitCase{"endOfFrame", [] { return host::endOfFrame(); }, 1, 1},
                      WaitCase{"endOfFrameFrozen", [] { return host::endOfFrame(); }, 0, 1},
                      // 0.5 s of game time is reached on the 30th frame of 1/60 s.
                      WaitCase{"seconds", [] { return host::seconds(0.5); }, 1, 30},
                      WaitCase{"secondsHalfSpeed", [] { return host::seconds(0.5); }, 0.5f, 60},
                      WaitCase{"secondsFrozen", [] { return host::seconds(0.5); }, 0, 0},
                      WaitCase{"realSeconds", [] { return host::realSeconds(0.5); }, 1, 30},
                      WaitCase{"realSecondsFrozen", [] { return host::realSeconds(0.5); }, 0, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sequences, RunsAtOnceUpToItsFirstWait)
{
    int step = 0;
    // The captures live in the closure, not in the coroutine's frame, so the lambda is kept in a
    // named local instead of being called as a temporary.
    auto seq = [&]() -> host::Sequence {
        step = 1;
        co_await host::nextFrame();
        step = 2;
    };
    host.startSequence(seq());
    EXPECT_EQ(step, 1);
    rt.frame(frame60);
    EXPECT_EQ(step, 2);
}

TEST_F(Sequences, UntilPollsItsConditionEveryFrame)
{
    bool open = false, done = false;
    host.startSequence(waitThen(host::until([&] { return open; }), done));
    for (int i = 0; i < 5; ++i) rt.frame(frame60);
    EXPECT_FALSE(done);
    open = true;
    rt.frame(frame60);
    EXPECT_TRUE(done);
}

TEST_F(Sequences, AwaitingAnotherSequenceRunsItToItsEndFirst)
{
    std::vector<int> order;
    auto inner = [&]() -> host::Sequence {
        order.push_back(1);
        co_await host::seconds(0.1);
        order.push_back(2);
    };
    auto outer = [&]() -> host::Sequence {
        co_await inner();
        order.push_back(3);
        co_await host::nextFrame();
        order.push_back(4);
    };
    host.startSequence(outer());
    EXPECT_EQ(order, (std::vector<int>{1}));
    // Six frames make up the 0.1 s. The outer sequence goes on within the frame that ends the
    // inner one, so 2 and 3 arrive together and 4 needs one more frame.
    for (int i = 0; i < 6; ++i) rt.frame(frame60);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    rt.frame(frame60);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Sequences, DisablingTheComponentEndsItsSequencesForGood)
{
    bool done = false;
    host.startSequence(waitThen(host::nextFrame(), done));
    host.setEnabled(false);
    // The count drops before any frame has run, so disabling removes the sequence at once, and
    // enabling again does not bring it back.
    EXPECT_EQ(rt.sequences().count(), 0u);
    host.setEnabled(true);
    framesUntil(done, 10);
    EXPECT_FALSE(done);
}

TEST_F(Sequences, DeactivatedObjectAndStopAllEndThemToo)
{
    bool a = false, b = false;
    host.startSequence(waitThen(host::nextFrame(), a));
    host.gameObject().setActive(false);
    host.gameObject().setActive(true);
    // Started after the object is active again, so only stopAllSequences can end this one.
    host.startSequence(waitThen(host::nextFrame(), b));
    host.stopAllSequences();
    for (int i = 0; i < 3; ++i) rt.frame(frame60);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST_F(Sequences, ASequenceMayStopItselfAndCarryOnToItsNextWaitSafely)
{
    int reached = 0;
    auto seq = [&]() -> host::Sequence {
        co_await host::nextFrame();
        reached = 1;
        // Stopping cannot cut off code that is already running: the body goes on to its next
        // co_await and is not resumed from there, so `reached` stays at 2.
        host.gameObject().setActive(false); // stops this very sequence
        reached = 2;
        co_await host::nextFrame();
        reached = 3;
    };
    host.startSequence(seq());
    for (int i = 0; i < 4; ++i) rt.frame(frame60);
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(rt.sequences().count(), 0u);
}

TEST_F(Sequences, ADestroyedObjectIsNeverResumed)
{
    bool done = false;
    host.startSequence(waitThen(host::seconds(0.05), done));
    rt.world().destroy(host.gameObject());
    // Ten frames go well past the three that the wait would have needed.
    for (int i = 0; i < 10; ++i) rt.frame(frame60);
    EXPECT_FALSE(done);
}

TEST_F(Sequences, StartingOnAnInactiveComponentIsRefusedWithALogLine)
{
    host::LogCapture log;
    bool done = false;
    host.setEnabled(false);
    host.startSequence(waitThen(host::nextFrame(), done));
    EXPECT_TRUE(log.containsError("Sequence not started"));
    EXPECT_EQ(rt.sequences().count(), 0u);
}

TEST_F(Sequences, SequenceStartedFromASequenceWaitsForTheNextPass)
{
    int innerSteps = 0;
    auto inner = [&]() -> host::Sequence {
        co_await host::nextFrame();
        ++innerSteps;
    };
    auto outer = [&]() -> host::Sequence {
        co_await host::nextFrame();
        // The inner sequence runs at once to its own wait, but the pass that started it does not
        // resume it, so its step comes one frame later.
        host.startSequence(inner());
    };
    host.startSequence(outer());
    rt.frame(frame60);
    EXPECT_EQ(innerSteps, 0);
    rt.frame(frame60);
    EXPECT_EQ(innerSteps, 1);
}

} // namespace

namespace {

host::Sequence untilShared(std::shared_ptr<int> flag)
{
    // The condition holds its own copy of the pointer, besides the one in the coroutine's
    // parameter.
    auto raised = [flag] { return *flag == 1; };
    co_await host::until(raised);
}

TEST_F(Sequences, AConditionOwningItsCapturesReleasesThemOnce)
{
    auto flag = std::make_shared<int>(0);
    host.startSequence(untilShared(flag));
    rt.frame(frame60);
    *flag = 1;
    rt.frame(frame60);
    EXPECT_EQ(rt.sequences().count(), 0u);
    // Only the test's own pointer is left. A copy that was not released would make the count
    // higher.
    EXPECT_EQ(flag.use_count(), 1);
}

} // namespace
