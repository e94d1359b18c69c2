#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

namespace morva {

Scheduler::~Scheduler() { stopAll(); }

double Scheduler::scaledTime() const { return engine_.time().time; }
double Scheduler::unscaledTime() const { return engine_.time().unscaledTime; }

std::shared_ptr<SequenceState> Scheduler::start(Behaviour& owner, Sequence seq) {
    auto s = std::make_shared<SequenceState>();
    s->owner = &owner;
    s->scheduler = this;
    s->id = nextId_++;
    if (!seq.valid()) {
        s->done = true;
        return s;
    }
    s->handle = seq.release();
    s->handle.promise().state = s;
    running_.push_back(s);
    resume(s);
    return s;
}

void Scheduler::resume(const std::shared_ptr<SequenceState>& s) {
    if (s->done) return;
    s->wait = WaitKind::None;
    s->waitingOn.reset();
    s->until = nullptr;
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->handle.done() || s->stopRequested) finish(s);
}

void Scheduler::finish(const std::shared_ptr<SequenceState>& s) {
    if (s->done) return;
    s->done = true;
    if (s->handle) {
        std::exception_ptr err = s->handle.promise().error;
        s->handle.promise().state.reset();  // break the promise→state cycle
        s->handle.destroy();
        s->handle = {};
        if (err) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                engine_.reportFailure(s->owner, "sequence", e.what());
            } catch (...) {
                engine_.reportFailure(s->owner, "sequence", "unknown error");
            }
        }
    }
    // Whoever waited for this sequence goes on now.
    auto snapshot = running_;
    for (auto& p : snapshot)
        if (!p->done && p->wait == WaitKind::Other && p->waitingOn == s) resume(p);
}

void Scheduler::stop(const std::shared_ptr<SequenceState>& s) {
    if (!s || s->done) return;
    if (s->running) {
        s->stopRequested = true;  // torn down when it next suspends
        return;
    }
    finish(s);
}

void Scheduler::stopOwnedBy(const Behaviour& owner) {
    auto snapshot = running_;
    for (auto& s : snapshot)
        if (s->owner == &owner) stop(s);
    compact();
}

void Scheduler::stopAll() {
    auto snapshot = running_;
    for (auto& s : snapshot) stop(s);
    compact();
}

bool Scheduler::due(const SequenceState& s, bool fixedPass) const {
    switch (s.wait) {
        case WaitKind::FixedStep: return fixedPass;
        case WaitKind::Seconds: return !fixedPass && scaledTime() + 1e-9 >= s.wakeAt;
        case WaitKind::UnscaledSeconds: return !fixedPass && unscaledTime() + 1e-9 >= s.wakeAt;
        case WaitKind::Frame: return !fixedPass;
        case WaitKind::Until: return !fixedPass && s.until && s.until();
        case WaitKind::Other: return s.waitingOn && s.waitingOn->done;
        case WaitKind::None: return false;
    }
    return false;
}

void Scheduler::resumeFrame() {
    auto snapshot = running_;
    for (auto& s : snapshot) {
        if (s->done) continue;
        bool isDue = false;
        // A waitUntil condition is behaviour code: a failure there ends the sequence.
        if (!engine_.guarded(s->owner, "sequence condition", [&] { isDue = due(*s, false); })) {
            stop(s);
            continue;
        }
        if (isDue) resume(s);
    }
    compact();
}

void Scheduler::resumeFixedStep() {
    auto snapshot = running_;
    for (auto& s : snapshot)
        if (!s->done && due(*s, true)) resume(s);
    compact();
}

void Scheduler::compact() {
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](auto& s) { return s->done; }),
                   running_.end());
}

size_t Scheduler::runningCount() const {
    return std::count_if(running_.begin(), running_.end(), [](auto& s) { return !s->done; });
}

size_t Scheduler::countOwnedBy(const Behaviour& owner) const {
    return std::count_if(running_.begin(), running_.end(), [&](auto& s) { return !s->done && s->owner == &owner; });
}

} // namespace morva
