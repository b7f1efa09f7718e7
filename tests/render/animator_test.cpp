/*
 * Steps an animator frame by frame and checks which state it is in, how far its time has run and
 * which image it shows. The clips are one-texel images numbered by their red value, so `shown`
 * reads clip and frame from the renderer's sprite. The fixture builds a graph of four states: Run
 * and Death can be entered from any state, Help from Run alone. The step that enters a state by a
 * trigger leaves its time at the starting value, and later steps add to it.
 */
#include <gtest/gtest.h>

#include "host/core/object.hpp"
#include "host/core/runtime.hpp"
#include "host/core/time.hpp"
#include "host/render/animator.hpp"
#include "host/render/sprite_renderer.hpp"

using namespace host;

namespace {

// A clip of `n` one-texel frames whose red channel numbers them from `first`.
std::shared_ptr<AnimationClip> clip(std::string name, int n, int first, float rate, bool loop)
{
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->frameRate = rate;
    c->loop = loop;
    for (int i = 0; i < n; ++i) {
        auto t = std::make_shared<Texture>(1, 1);
        // The number must fit a byte, so first + i may not pass 255; the fixture's starts of 0,
        // 10, 20 and 30 keep its clips apart.
        t->at(0, 0) = {static_cast<std::uint8_t>(first + i), 0, 0, 255};
        c->frames.push_back(Sprite::whole(t));
    }
    return c;
}

constexpr double frameTime = 0.1; // ten animator steps a second

class Character : public ::testing::Test {
protected:
    Runtime rt;
    GameObject& object = rt.world().create("Human2");
    SpriteRenderer& renderer = object.addComponent<SpriteRenderer>();
    Animator& animator = object.addComponent<Animator>();
    std::shared_ptr<AnimationGraph> graph = std::make_shared<AnimationGraph>();

    Character()
    {
        // The state added first is the one the animator starts in.
        graph->addState("Init", clip("init", 1, 0, 10, true));
        graph->addState("Run", clip("run", 4, 10, 10, true));    // 0.4 s a loop
        graph->addState("Death", clip("death", 2, 20, 10, false), 0.5f); // 0.2 s, played at half speed
        graph->addState("Help", clip("help", 2, 30, 10, false));
        graph->addAnyStateTransition("TriggerRun", "Run");
        graph->addAnyStateTransition("TriggerDeath", "Death");
        graph->addTransition("Run", "TriggerHelp", "Help");
        animator.setController(graph);
    }

    void step(int n = 1)
    {
        for (int i = 0; i < n; ++i) rt.frame(frameTime);
    }
    int shown() const { return renderer.sprite.texture->at(0, 0).r; }
};

} // namespace

TEST_F(Character, StartsInTheFirstState)
{
    step();
    EXPECT_TRUE(animator.currentState().isName("Init"));
    EXPECT_EQ(shown(), 0);
}

TEST_F(Character, TriggerEntersItsStateAndTimeRunsOnFromThere)
{
    step();
    animator.setTrigger(Animator::stringToHash("TriggerRun"));
    step();
    const Animator::StateInfo entered = animator.currentState();
    EXPECT_TRUE(entered.isName("Run"));
    EXPECT_EQ(entered.nameHash, Animator::stringToHash("Run"));
    EXPECT_FLOAT_EQ(entered.normalizedTime, 0);
    EXPECT_FLOAT_EQ(entered.length, 0.4f);
    EXPECT_EQ(shown(), 10);
    step(3);
    // 3 x 0.1 s / 0.4 s = 0.75, and 0.75 x 4 frames is frame 3, numbered 13.
    EXPECT_NEAR(animator.currentState().normalizedTime, 0.75f, 1e-5);
    EXPECT_EQ(shown(), 13);
    step(2); // a loop and a quarter: the frames start again, the time does not
    // 5 x 0.1 / 0.4 = 1.25; the quarter picks frame 1, numbered 11.
    EXPECT_NEAR(animator.currentState().normalizedTime, 1.25f, 1e-5);
    EXPECT_EQ(shown(), 11);
    EXPECT_FALSE(animator.triggerSet(Animator::stringToHash("TriggerRun"))); // taken
}

TEST_F(Character, AnEndedClipHoldsItsLastFrameWhileTimeGrowsPastOne)
{
    animator.setTrigger("TriggerDeath");
    step();
    step(4); // 0.4 s at half speed: one play of 0.2 s
    EXPECT_TRUE(animator.currentState().isName("Death"));
    EXPECT_FLOAT_EQ(animator.currentState().speed, 0.5f);
    EXPECT_NEAR(animator.currentState().normalizedTime, 1.0f, 1e-5);
    step(4);
    // 8 x 0.1 s x 0.5 / 0.2 s = 2, while the image stays at the last frame, 20 + 1.
    EXPECT_NEAR(animator.currentState().normalizedTime, 2.0f, 1e-5);
    EXPECT_EQ(shown(), 21);
}

TEST_F(Character, TransitionFromANamedStateWaitsForThatState)
{
    animator.setTrigger("TriggerHelp");
    step(3);
    EXPECT_TRUE(animator.currentState().isName("Init"));
    EXPECT_TRUE(animator.triggerSet(Animator::stringToHash("TriggerHelp"))); // still waiting
    animator.setTrigger("TriggerRun");
    // One transition is taken in this step, so TriggerHelp is left over for the next.
    step(); // any-state transitions come first: Run now
    EXPECT_TRUE(animator.currentState().isName("Run"));
    step(); // and then the waiting trigger takes Run to Help
    EXPECT_TRUE(animator.currentState().isName("Help"));
}

TEST_F(Character, ResetTriggerClearsAStaleTrigger)
{
    animator.setTrigger("TriggerHelp");
    step();
    animator.resetTrigger("TriggerHelp");
    animator.setTrigger("TriggerRun");
    // The first step enters Run; in the second, a TriggerHelp still set would lead on to Help.
    step(2);
    EXPECT_TRUE(animator.currentState().isName("Run"));
}

TEST_F(Character, TriggerOfTheCurrentStateStartsItAgain)
{
    animator.setTrigger("TriggerRun");
    // One step enters Run and two bring its time to 0.5, so a return to 0 is visible.
    step(3);
    animator.setTrigger("TriggerRun");
    step();
    EXPECT_FLOAT_EQ(animator.currentState().normalizedTime, 0);
}

TEST_F(Character, RestartReachesTheStateEnteredInTheSameStep)
{
    animator.setTrigger("TriggerRun");
    // The phase is applied after the transition, so it lands on Run and not on Init: 0.5 x 4
    // frames is frame 2, numbered 12.
    animator.restart(0.5f); // a random phase given with the trigger
    step();
    EXPECT_TRUE(animator.currentState().isName("Run"));
    EXPECT_FLOAT_EQ(animator.currentState().normalizedTime, 0.5f);
    EXPECT_EQ(shown(), 12);
    animator.play("Death", 0.5f);
    step();
    EXPECT_TRUE(animator.currentState().isName("Death"));
    EXPECT_EQ(shown(), 21);
}

TEST_F(Character, OverrideSetSwapsTheClipsOfTheSameGraph)
{
    auto bear = std::make_shared<OverrideSet>(graph);
    // The key is the clip's name, run, and not the state's name, Run.
    bear->set("run", clip("bear run", 2, 100, 5, true)); // 0.4 s a loop too
    animator.setController(bear);
    animator.setTrigger("TriggerRun");
    step();
    EXPECT_TRUE(animator.currentState().isName("Run"));
    EXPECT_EQ(shown(), 100);
    step(2);
    // The bear clip runs at 5 frames a second, so 0.2 s reaches its second frame.
    EXPECT_EQ(shown(), 101);
    animator.setTrigger("TriggerDeath"); // not overridden: the graph's own clip
    step();
    EXPECT_EQ(shown(), 20);
}

TEST_F(Character, TimeStandsStillAtTimeScaleZero)
{
    animator.setTrigger("TriggerRun");
    step();
    Time::setTimeScale(0);
    step(5);
    EXPECT_FLOAT_EQ(animator.currentState().normalizedTime, 0);
    // The scale is shared by the whole process and this fixture does not reset it; left at 0 it
    // could freeze tests that run later.
    Time::setTimeScale(1);
}

TEST(AnimatorHash, IsStableAndTellsNamesApart)
{
    EXPECT_EQ(Animator::stringToHash("TriggerRun"), Animator::stringToHash("TriggerRun"));
    EXPECT_NE(Animator::stringToHash("TriggerRun"), Animator::stringToHash("TriggerZRun"));
    EXPECT_EQ(Animator::stringToHash(""), static_cast<int>(2166136261u));
}
