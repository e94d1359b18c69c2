/*
 * Connects co_await to the scheduler. Each await_suspend writes into the suspending sequence's
 * state what it waits for, and the scheduler reads that to decide when to resume it. A Sequence
 * owns its coroutine and destroys it unless release has handed it over.
 */
#include "platform/core/Sequence.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Scheduler.h"

namespace morva {

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (h_) h_.destroy();
}

Sequence::Awaiter Sequence::operator co_await() && { return Awaiter{std::move(*this), nullptr}; }

void WaitAwaiter::await_suspend(Sequence::Handle h) {
    SequenceState& s = *h.promise().state;
    s.wait = kind;
    // The wake time is fixed at suspension: wait(5) reached at time 12 gives wakeAt 17.
    if (kind == WaitKind::Seconds) s.wakeAt = s.scheduler->scaledTime() + seconds;
    if (kind == WaitKind::UnscaledSeconds) s.wakeAt = s.scheduler->unscaledTime() + seconds;
    if (kind == WaitKind::Until) s.until = std::move(until);
}

bool Sequence::Awaiter::await_suspend(Sequence::Handle h) {
    SequenceState& parent = *h.promise().state;
    // The child runs to its first wait inside this call. The parent is marked as waiting only
    // afterwards, so a child that ends at once does not find it in finish and resume it while it
    // is still suspending.
    started = parent.scheduler->start(*parent.owner, std::move(child));
    if (started->done) return false; // finished without waiting: carry on at once
    parent.wait = WaitKind::Other;
    parent.waitingOn = started;
    return true;
}

void SequenceHandle::Awaiter::await_suspend(Sequence::Handle h) {
    SequenceState& parent = *h.promise().state;
    parent.wait = WaitKind::Other;
    parent.waitingOn = other;
}

SequenceHandle::Awaiter SequenceHandle::operator co_await() const { return Awaiter{s_}; }

void SequenceHandle::stop() {
    if (s_ && !s_->done && s_->scheduler) s_->scheduler->stop(s_);
}

} // namespace morva
