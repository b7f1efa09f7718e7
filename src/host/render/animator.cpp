/*
 * Plays an animation graph as a state machine: calls from outside only record triggers and play
 * requests, and lateUpdate uses them once a frame. It settles the state first, then advances the
 * normalised time, then hands the matching frame to the object's sprite renderer. Names are
 * compared as integer hashes, with 0 kept for "any state" or "the current state". The current
 * state is a pointer into the graph's vector, so a graph must not gain states while an animator
 * plays it.
 */
#include "host/render/animator.hpp"

#include <cmath>
#include <cstdint>

#include "host/core/log.hpp"
#include "host/core/object.hpp"
#include "host/core/time.hpp"
#include "host/render/sprite_renderer.hpp"

namespace host {

const Sprite* AnimationClip::frameAt(float normalizedTime) const
{
    // An empty clip would make the modulo below divide by zero.
    if (frames.empty()) return nullptr;
    const auto n = static_cast<long long>(frames.size());
    auto i = static_cast<long long>(std::floor(normalizedTime * static_cast<float>(n)));
    // With 4 looping frames, time 1.3 gives 5 and so frame 1, and time -0.1 gives -1, which the
    // second modulo turns into frame 3. Without looping they clamp to frames 3 and 0.
    i = loop ? ((i % n) + n) % n : std::clamp(i, 0LL, n - 1);
    return &frames[static_cast<std::size_t>(i)];
}

void AnimationGraph::addState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed)
{
    // Hashed first, because the braces below are evaluated left to right and name is moved from by
    // then.
    const int hash = Animator::stringToHash(name);
    states_.push_back({std::move(name), hash, std::move(clip), speed});
}

void AnimationGraph::addTransition(std::string_view from, std::string_view trigger, std::string_view to)
{
    transitions_.push_back({Animator::stringToHash(from), Animator::stringToHash(trigger), Animator::stringToHash(to)});
}

void AnimationGraph::addAnyStateTransition(std::string_view trigger, std::string_view to)
{
    transitions_.push_back({0, Animator::stringToHash(trigger), Animator::stringToHash(to)});
}

const AnimationGraph::State* AnimationGraph::state(int hash) const
{
    // When two states share a name, the one added first is found.
    for (const State& s : states_) {
        if (s.hash == hash) return &s;
    }
    return nullptr;
}

void OverrideSet::set(std::string_view originalClip, std::shared_ptr<const AnimationClip> clip)
{
    clips_[std::string(originalClip)] = std::move(clip);
}

const AnimationClip* OverrideSet::clipOf(const AnimationGraph::State& state) const
{
    if (!state.clip) return nullptr;
    auto it = clips_.find(state.clip->name);
    // An entry holding null still counts as an override and leaves the state without a clip.
    return it == clips_.end() ? state.clip.get() : it->second.get();
}

int Animator::stringToHash(std::string_view name)
{
    // FNV-1a: stable across runs and platforms.
    std::uint32_t h = 2166136261u;
    // The product wraps modulo 2^32, and unsigned char keeps bytes above 127 from being
    // sign-extended.
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return static_cast<int>(h);
}

void Animator::setController(std::shared_ptr<const AnimationGraph> graph)
{
    graph_ = std::move(graph);
    overrides_ = nullptr;
    // The old pointer led into the previous graph; null makes the next lateUpdate enter the new
    // graph's first state.
    state_ = nullptr;
    triggers_.clear();
    plays_.clear();
}

void Animator::setController(std::shared_ptr<const OverrideSet> overrides)
{
    // The other overload clears overrides_, so the set is stored after this call.
    setController(overrides ? overrides->graph() : nullptr);
    overrides_ = std::move(overrides);
}

const AnimationClip* Animator::clipOf(const AnimationGraph::State& s) const
{
    return overrides_ ? overrides_->clipOf(s) : s.clip.get();
}

Animator::StateInfo Animator::currentState() const
{
    if (!state_) return {};
    const AnimationClip* clip = clipOf(*state_);
    return {state_->name, state_->hash, time_, clip ? clip->length() : 0, state_->speed};
}

void Animator::play(std::string_view state, float normalizedTime)
{
    // The name is looked up in lateUpdate, so an unknown one is logged there.
    plays_.push_back({stringToHash(state), normalizedTime});
}

void Animator::restart(float normalizedTime) { plays_.push_back({0, normalizedTime}); }

void Animator::enter(const AnimationGraph::State* s, float normalizedTime)
{
    state_ = s;
    time_ = normalizedTime;
    entered_ = true;
}

// Takes one transition at most. A trigger is used up only when its target state exists.
void Animator::takeTransition()
{
    // Transitions from any state come first, then those of the current state, each in the
    // order the graph lists them.
    for (bool fromAny : {true, false}) {
        for (const auto& t : graph_->transitions()) {
            if ((t.from == 0) != fromAny || (!fromAny && t.from != state_->hash) || !triggers_.contains(t.trigger)) continue;
            const auto* to = graph_->state(t.to);
            if (!to) continue;
            triggers_.erase(t.trigger);
            enter(to, 0);
            return;
        }
    }
}

void Animator::lateUpdate()
{
    if (!graph_ || graph_->states().empty()) return;
    entered_ = false;
    // From here on state_ is not null, which the calls below rely on.
    if (!state_) enter(&graph_->states().front(), 0);
    takeTransition();
    // Plays come after the transition and so override it; of several, the last valid one wins.
    for (const Play& p : plays_) {
        const auto* s = p.hash == 0 ? state_ : graph_->state(p.hash);
        if (s) enter(s, p.time);
        else logError("animator of \"" + gameObject().name() + "\": no state to play");
    }
    plays_.clear();
    // A state entered in this step starts where it was asked to: time runs from the next.
    const AnimationClip* clip = clipOf(*state_);
    // Six frames at 12 a second last 0.5 s, so 0.1 s at speed 1 adds 0.2.
    if (!entered_ && clip && clip->length() > 0) time_ += Time::deltaTime() * speed * state_->speed / clip->length();
    show();
}

void Animator::show() const
{
    const AnimationClip* clip = clipOf(*state_);
    auto* renderer = gameObject().getComponent<SpriteRenderer>();
    if (!clip || !renderer) return;
    if (const Sprite* frame = clip->frameAt(time_)) renderer->sprite = *frame;
}

} // namespace host
