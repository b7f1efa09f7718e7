/*
 * Runs coroutines against a frame clock. start() takes over a sequence's handle and runs it at
 * once up to its first wait; a TimedWait then writes the wake condition and the handle to resume
 * into the shared SequenceState. The two resume passes test those records against the clock given
 * to setClock() and continue the due ones, and sweep() frees what has finished or been cancelled.
 * The clock must be set before a frame's passes, because ordinary waits need a later frame number
 * than the one they began in.
 */
#include "host/core/sequence.hpp"

#include <algorithm>

namespace host {

namespace {
Scheduler* current = nullptr;
// Sums of frame times land a hair short of round figures (30 × 1/60 < 0.5).
constexpr double clockTolerance = 1e-9;
} // namespace

Scheduler& scheduler()
{
    static Scheduler fallback;
    return current ? *current : fallback;
}

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept
{
    auto& p = h.promise();
    // A nested sequence hands control straight back to its awaiting parent. Only the root, which
    // has no continuation, marks the whole record finished.
    if (p.continuation) return p.continuation;
    if (p.state) p.state->finished = true;
    return std::noop_coroutine();
}

Sequence& Sequence::operator=(Sequence&& o) noexcept
{
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = std::exchange(o.h_, {});
    }
    return *this;
}

Sequence::~Sequence()
{
    if (h_) h_.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept
{
    // Parent and child share one record, so a wait deep inside makes the innermost coroutine the
    // leaf and the next resume goes directly there.
    h_.promise().state = parent.promise().state;
    h_.promise().continuation = parent;
    return h_;
}

void TimedWait::await_suspend(Sequence::Handle h) const noexcept
{
    SequenceState* s = h.promise().state;
    const Scheduler& sch = scheduler();
    s->leaf = h;
    s->wait = kind;
    // due() wants a later frame than this: seconds(0) begun in frame 7 completes in frame 8 at the
    // earliest.
    s->queuedFrame = sch.frame();
    s->condition = condition;
    if (kind == Wait::GameSeconds) s->wakeAt = sch.gameTime() + amount;
    if (kind == Wait::RealSeconds) s->wakeAt = sch.realTime() + amount;
}

Scheduler::~Scheduler()
{
    clear();
    // Otherwise scheduler() would keep returning a destroyed object.
    if (current == this) current = nullptr;
}

void Scheduler::start(Component& owner, Sequence sequence)
{
    if (!current) current = this;
    auto state = std::make_unique<SequenceState>();
    state->owner = &owner;
    // From here the record owns the coroutine, and sweep() destroys it.
    state->root = sequence.release();
    if (!state->root) return;
    state->root.promise().state = state.get();
    state->leaf = state->root;
    // The record lives on the heap, so this reference survives growth of states_ while the
    // coroutine starts further sequences.
    SequenceState& s = *state;
    states_.push_back(std::move(state));
    resume(s);
    sweep();
}

void Scheduler::stopAll(const Component& owner)
{
    for (auto& s : states_) {
        if (s->owner == &owner) s->cancelled = true;
    }
    sweep();
}

std::size_t Scheduler::running(const Component& owner) const
{
    return static_cast<std::size_t>(std::count_if(states_.begin(), states_.end(), [&](const auto& s) {
        return s->owner == &owner && !s->cancelled && !s->finished;
    }));
}

void Scheduler::setClock(double gameTime, double realTime, std::uint64_t frame)
{
    current = this;
    gameTime_ = gameTime;
    realTime_ = realTime;
    frame_ = frame;
}

bool Scheduler::due(const SequenceState& s, bool endOfFramePass) const
{
    if (s.cancelled || s.finished || s.running) return false;
    switch (s.wait) {
    // No frame check here: a sequence that reaches this wait in the main pass completes later in
    // the same frame.
    case Wait::EndOfFrame: return endOfFramePass;
    case Wait::Running: return false;
    default: break;
    }
    // Waits begun during this frame's pass never complete in the same pass.
    if (endOfFramePass || s.queuedFrame >= frame_) return false;
    switch (s.wait) {
    case Wait::NextFrame: return true;
    case Wait::GameSeconds: return gameTime_ + clockTolerance >= s.wakeAt;
    case Wait::RealSeconds: return realTime_ + clockTolerance >= s.wakeAt;
    case Wait::Until: return !s.condition || s.condition();
    default: return false;
    }
}

void Scheduler::resume(SequenceState& s)
{
    // If the coroutine ends without another wait, this value stays and due() rejects it.
    s.wait = Wait::Running;
    s.running = true;
    s.leaf.resume();
    s.running = false;
}

void Scheduler::resumeDue()
{
    // Index loop: sequences started while resuming are appended and wait for a later pass.
    std::size_t n = states_.size();
    for (std::size_t i = 0; i < n && i < states_.size(); ++i) {
        SequenceState& s = *states_[i];
        if (due(s, false)) resume(s);
    }
    sweep();
}

void Scheduler::resumeEndOfFrame()
{
    std::size_t n = states_.size();
    for (std::size_t i = 0; i < n && i < states_.size(); ++i) {
        SequenceState& s = *states_[i];
        if (s.wait == Wait::EndOfFrame && due(s, true)) resume(s);
    }
    sweep();
}

void Scheduler::sweep()
{
    // A sequence on the call stack is freed only once it has suspended.
    auto gone = [](const std::unique_ptr<SequenceState>& s) { return !s->running && (s->cancelled || s->finished); };
    // Erasing records now would shift the indices of a pass further up the stack and free the
    // record resume() still writes to.
    bool anyRunning = std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->running; });
    if (anyRunning) {
        // Frames are destroyed now, but the records stay until the running one returns.
        for (auto& s : states_) {
            if (gone(s) && s->root) {
                s->root.destroy();
                // Cleared so that the later full sweep doesn't destroy the frame twice.
                s->root = {};
            }
        }
        return;
    }
    for (auto& s : states_) {
        if (gone(s) && s->root) s->root.destroy();
    }
    std::erase_if(states_, gone);
}

void Scheduler::clear()
{
    for (auto& s : states_) s->cancelled = true;
    sweep();
}

} // namespace host
