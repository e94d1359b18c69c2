#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace morva {

class Behaviour;
class Scheduler;
struct SequenceState;

// A timed sequence: a coroutine owned by a behaviour and resumed by the
// engine's scheduler. Write it as plain code with awaits:
//   Sequence startNewDay::opening() { co_await wait(5); ... }
// Nothing runs until it is started (Behaviour::startSequence, or awaited from
// another sequence); it then runs at once up to its first wait.
class Sequence {
public:
    struct promise_type {
        std::shared_ptr<SequenceState> state;
        std::exception_ptr error;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    ~Sequence();
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

    // co_await on an unstarted sequence starts it on the same behaviour and
    // waits for its end.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    Handle h_;
};

enum class WaitKind { None, Seconds, UnscaledSeconds, FixedStep, Frame, Other, Until };

struct SequenceState {
    Sequence::Handle handle;
    Behaviour* owner = nullptr;
    Scheduler* scheduler = nullptr;
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;
    std::shared_ptr<SequenceState> waitingOn;
    std::function<bool()> until;
    bool done = false;
    bool running = false;
    bool stopRequested = false;
    uint64_t id = 0;
};

// What a behaviour keeps to ask about or stop a sequence it started.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<SequenceState> s) : s_(std::move(s)) {}
    bool running() const { return s_ && !s_->done; }
    void stop();
    const std::shared_ptr<SequenceState>& state() const { return s_; }

    struct Awaiter;
    Awaiter operator co_await() const;

private:
    std::shared_ptr<SequenceState> s_;
};

// ---- awaitables -----------------------------------------------------------

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

// Scaled game seconds (frozen while the time scale is 0).
inline WaitAwaiter wait(double seconds) { return {WaitKind::Seconds, seconds, {}}; }
inline WaitAwaiter waitUnscaled(double seconds) { return {WaitKind::UnscaledSeconds, seconds, {}}; }
inline WaitAwaiter nextFixedStep() { return {WaitKind::FixedStep, 0, {}}; }
inline WaitAwaiter nextFrame() { return {WaitKind::Frame, 0, {}}; }
inline WaitAwaiter waitUntil(std::function<bool()> pred) { return {WaitKind::Until, 0, std::move(pred)}; }

struct Sequence::Awaiter {
    Sequence child;
    std::shared_ptr<SequenceState> started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

struct SequenceHandle::Awaiter {
    std::shared_ptr<SequenceState> other;
    bool await_ready() const noexcept { return !other || other->done; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

} // namespace morva
