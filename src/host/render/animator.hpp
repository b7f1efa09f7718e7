#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/component.hpp"
#include "host/render/sprite.hpp"

namespace host {

// Sprite frames shown one after another at a fixed rate.
struct AnimationClip {
    std::string name;
    std::vector<Sprite> frames;
    float frameRate = 12;
    bool loop = true; // a clip that does not loop holds its last frame

    float length() const { return frameRate > 0 ? static_cast<float>(frames.size()) / frameRate : 0; }
    // The frame at a normalised time (0 at the start, 1 after one play).
    const Sprite* frameAt(float normalizedTime) const;
};

// Named states, each with a clip and a playback speed, and the transitions between them,
// each taken when its trigger is set. The first state added is the one an animator starts
// in.
class AnimationGraph {
public:
    struct State {
        std::string name;
        int hash;
        std::shared_ptr<const AnimationClip> clip;
        float speed;
    };
    struct Transition {
        int from; // a state's hash, or 0 for any state
        int trigger;
        int to;
    };

    void addState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
    void addTransition(std::string_view from, std::string_view trigger, std::string_view to);
    void addAnyStateTransition(std::string_view trigger, std::string_view to);

    const State* state(int hash) const;
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }

private:
    std::vector<State> states_;
    std::vector<Transition> transitions_;
};

// A graph whose clips are swapped by name: one per animal kind over one shared graph.
class OverrideSet {
public:
    explicit OverrideSet(std::shared_ptr<const AnimationGraph> graph) : graph_(std::move(graph)) {}
    void set(std::string_view originalClip, std::shared_ptr<const AnimationClip> clip);

    const std::shared_ptr<const AnimationGraph>& graph() const { return graph_; }
    const AnimationClip* clipOf(const AnimationGraph::State& state) const;

private:
    std::shared_ptr<const AnimationGraph> graph_;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
};

// Plays a graph on the sprite renderer of its object, after the frame updates. A trigger
// stays set until a transition takes it, or until it is reset.
class Animator : public Component {
public:
    static int stringToHash(std::string_view name);

    struct StateInfo {
        std::string_view name;
        int nameHash = 0;
        float normalizedTime = 0; // grows past 1 as the clip ends or loops
        float length = 0;         // seconds of one play at speed 1
        float speed = 1;          // the state's own playback speed
        bool isName(std::string_view n) const { return n == name; }
    };

    float speed = 1;

    // Either starts again from the graph's first state.
    void setController(std::shared_ptr<const AnimationGraph> graph);
    void setController(std::shared_ptr<const OverrideSet> overrides);

    void setTrigger(int hash) { triggers_.insert(hash); }
    void setTrigger(std::string_view name) { setTrigger(stringToHash(name)); }
    void resetTrigger(int hash) { triggers_.erase(hash); }
    void resetTrigger(std::string_view name) { resetTrigger(stringToHash(name)); }
    bool triggerSet(int hash) const { return triggers_.contains(hash); }

    StateInfo currentState() const;
    // At the next animator step: the named state (or, with restart, the state current at
    // that step, after any transition it takes) from the normalised time given.
    void play(std::string_view state, float normalizedTime = 0);
    void restart(float normalizedTime);

    void lateUpdate() override;

private:
    const AnimationClip* clipOf(const AnimationGraph::State& s) const;
    void enter(const AnimationGraph::State* s, float normalizedTime);
    void takeTransition();
    void show() const;

    std::shared_ptr<const AnimationGraph> graph_;
    std::shared_ptr<const OverrideSet> overrides_;
    std::set<int> triggers_;
    const AnimationGraph::State* state_ = nullptr;
    float time_ = 0;
    bool entered_ = false;
    struct Play {
        int hash; // 0: the current state
        float time;
    };
    std::vector<Play> plays_;
};

} // namespace host
