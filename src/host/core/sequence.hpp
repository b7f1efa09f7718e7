#pragma once
#include "host/core/standard_library.hpp"
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace host {

class Component;
struct SequenceState;

// A timed sequence: a coroutine owned by a component. Written with co_await on the waits
// below, or on another Sequence (which then runs to its end first).
class Sequence {
public:
    struct promise_type {
        SequenceState* state = nullptr;
        std::coroutine_handle<> continuation;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept;
    ~Sequence();

    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

private:
    friend class Scheduler;
    explicit Sequence(Handle h) : h_(h) {}
    Handle release() { return std::exchange(h_, {}); }
    Handle h_;
};

enum class Wait { Running, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };

struct SequenceState {
    Component* owner = nullptr;
    Sequence::Handle root;
    std::coroutine_handle<> leaf;
    Wait wait = Wait::Running;
    double wakeAt = 0;
    std::function<bool()> condition;
    std::uint64_t queuedFrame = 0;
    bool running = false;
    bool cancelled = false;
    bool finished = false;
};

// The waits a sequence can co_await.
struct TimedWait {
    Wait kind;
    double amount = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline TimedWait nextFrame() { return {Wait::NextFrame, 0, {}}; }
inline TimedWait endOfFrame() { return {Wait::EndOfFrame, 0, {}}; }
inline TimedWait seconds(double s) { return {Wait::GameSeconds, s, {}}; }
inline TimedWait realSeconds(double s) { return {Wait::RealSeconds, s, {}}; }
// g++ 12 destroys a lambda that owns captures twice when it is written inside the co_await:
// name it first (`auto ready = [op] {...}; co_await until(ready);`).
inline TimedWait until(std::function<bool()> condition) { return {Wait::Until, 0, std::move(condition)}; }

// Keeps every running sequence and resumes the due ones at their points of the frame.
class Scheduler {
public:
    ~Scheduler();
    void start(Component& owner, Sequence sequence);
    void stopAll(const Component& owner);
    std::size_t running(const Component& owner) const;
    std::size_t count() const { return states_.size(); }

    // The clock the waits measure against; set by the frame loop at the start of a frame.
    void setClock(double gameTime, double realTime, std::uint64_t frame);
    double gameTime() const { return gameTime_; }
    double realTime() const { return realTime_; }
    std::uint64_t frame() const { return frame_; }

    void resumeDue();       // after the frame updates
    void resumeEndOfFrame(); // after rendering
    void clear();

private:
    bool due(const SequenceState& s, bool endOfFramePass) const;
    void resume(SequenceState& s);
    void sweep();
    std::vector<std::unique_ptr<SequenceState>> states_;
    double gameTime_ = 0, realTime_ = 0;
    std::uint64_t frame_ = 0;
};

Scheduler& scheduler();

} // namespace host
