/*
 * Drives coroutines through one list of shared states. start puts a sequence in the list and runs
 * it to its first wait; the two passes then ask due about each waiting entry and resume the ones
 * whose wait is over. resume runs a sequence to its next suspension and hands it to finish once it
 * has ended or was told to stop. finish destroys the coroutine but leaves the entry marked done,
 * and compact later erases such entries.
 */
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
    // An empty Sequence gives a state that is done from the outset and is not listed, so a caller
    // awaiting it goes straight on.
    if (!seq.valid()) {
        s->done = true;
        return s;
    }
    s->handle = seq.release();
    // Must come before resume: the awaiters find their sequence's state through the promise as
    // soon as the body reaches a wait.
    s->handle.promise().state = s;
    running_.push_back(s);
    resume(s);
    return s;
}

void Scheduler::resume(const std::shared_ptr<SequenceState>& s) {
    if (s->done) return;
    // The old wait is cleared before the coroutine runs, because its next await writes the new one
    // into the same fields.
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
    // Set before the coroutine is destroyed, so a stop or finish reached from the destructor of
    // one of its locals returns at once instead of destroying it twice.
    s->done = true;
    if (s->handle) {
        // The error lives in the promise, which destroy frees, so it is taken out first.
        std::exception_ptr err = s->handle.promise().error;
        s->handle.promise().state.reset(); // break the promise→state cycle
        s->handle.destroy();
        s->handle = {};
        if (err) {
            try {
                std::rethrow_exception(err);
            } catch (const MissingReference& e) {
                engine_.reportFailure(s->owner, "sequence", e.what());
            } catch (const std::exception& e) {
                engine_.reportFailure(s->owner, "sequence", e.what(), true);
            } catch (...) {
                engine_.reportFailure(s->owner, "sequence", "unknown error", true);
            }
        }
    }
    // Whoever waited for this sequence goes on now.
    auto snapshot = running_;
    // Stopped sequences come through here too, so their waiters go on just as after a normal end.
    // If A waits for B and B for C, the end of C resumes B, and if B then ends, its own finish
    // resumes A within the same call.
    for (auto& p : snapshot)
        if (!p->done && p->wait == WaitKind::Other && p->waitingOn == s) resume(p);
}

void Scheduler::stop(const std::shared_ptr<SequenceState>& s) {
    if (!s || s->done) return;
    if (s->running) {
        s->stopRequested = true; // torn down when it next suspends
        return;
    }
    finish(s);
}

void Scheduler::stopOwnedBy(const Behaviour& owner) {
    auto snapshot = running_;
    // A sequence that is itself executing is only flagged by stop, so it outlives the compact
    // below and is finished when control returns to resume.
    for (auto& s : snapshot)
        if (s->owner == &owner) stop(s);
    compact();
}

void Scheduler::stopAll() {
    auto snapshot = running_;
    for (auto& s : snapshot) stop(s);
    compact();
}

// Other is the one kind both passes accept; the rest belong to a single pass, and None is not due
// in either.
bool Scheduler::due(const SequenceState& s, bool fixedPass) const {
    switch (s.wait) {
        case WaitKind::FixedStep: return fixedPass;
        // The 1e-9 absorbs rounding in the summed clock: with wakeAt 2.5, a time of 2.4999999999
        // already counts as due instead of costing one more frame.
        case WaitKind::Seconds: return !fixedPass && scaledTime() + 1e-9 >= s.wakeAt;
        case WaitKind::UnscaledSeconds: return !fixedPass && unscaledTime() + 1e-9 >= s.wakeAt;
        case WaitKind::Frame: return !fixedPass;
        case WaitKind::Until: return !fixedPass && s.until && s.until();
        case WaitKind::Other: return s.waitingOn && s.waitingOn->done;
        case WaitKind::None: return false;
    }
    return false;
}

// Both passes walk the list by index up to its length at the start: sequences
// started during the pass wait for the next one, and nothing is erased before
// compact(), so the entries stay put. A due sequence is copied out before it
// runs because starting others may grow the list under it.
void Scheduler::resumeFrame() {
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceState& st = *running_[i];
        if (st.done || st.wait == WaitKind::FixedStep || st.wait == WaitKind::None) continue;
        bool isDue = false;
        if (st.wait == WaitKind::Until) {
            // A waitUntil condition is behaviour code: a failure there ends the sequence.
            if (!engine_.guarded(st.owner, "sequence condition", [&] { isDue = due(st, false); })) {
                // Stopping can resume waiters that start new sequences and grow the list, so a
                // copy of the pointer is passed, not a reference into the vector.
                stop(std::shared_ptr<SequenceState>(running_[i]));
                continue;
            }
        } else {
            isDue = due(st, false);
        }
        if (isDue) resume(std::shared_ptr<SequenceState>(running_[i]));
    }
    compact();
}

void Scheduler::resumeFixedStep() {
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceState& st = *running_[i];
        if (st.done || (st.wait != WaitKind::FixedStep && st.wait != WaitKind::Other)) continue;
        if (due(st, true)) resume(std::shared_ptr<SequenceState>(running_[i]));
    }
    compact();
}

void Scheduler::compact() {
    if (std::none_of(running_.begin(), running_.end(), [](auto& s) { return s->done; })) return;
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](auto& s) { return s->done; }), running_.end());
}

// Finished entries can still be listed until the next compact, so the size of the list would count
// too many.
size_t Scheduler::runningCount() const {
    return std::count_if(running_.begin(), running_.end(), [](auto& s) { return !s->done; });
}

size_t Scheduler::countOwnedBy(const Behaviour& owner) const {
    return std::count_if(running_.begin(), running_.end(), [&](auto& s) { return !s->done && s->owner == &owner; });
}

} // namespace morva
