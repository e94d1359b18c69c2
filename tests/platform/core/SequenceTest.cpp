/*
 * Runs coroutine sequences on behaviours and checks when they advance, freeze, stop and fail.
 * Sequencer logs a step around its suspensions, and run() drives the engine frame by frame, so the
 * length of steps shows how far a sequence has come. Waits are measured in scaled game time, which
 * moves on only as frames are run.
 */
#include <gtest/gtest.h>

#include "TestBehaviours.h"

using namespace morva;
using namespace morva::test;

namespace {

class Sequencer : public Behaviour {
public:
    std::vector<std::string> steps;
    SequenceHandle main;

    Sequence waits() {
        steps.push_back("begin");
        co_await wait(1.0);
        steps.push_back("after 1s");
        co_await nextFixedStep();
        steps.push_back("fixed");
        co_await inner();
        steps.push_back("after inner");
    }
    Sequence inner() {
        steps.push_back("inner begin");
        co_await wait(0.5);
        steps.push_back("inner end");
    }
    // The empty reference throws on use, so the last step is never logged and the engine has a
    // failure to count.
    Sequence failing() {
        steps.push_back("before");
        co_await wait(0.1);
        ObjectRef empty;
        (void)empty->name();
        steps.push_back("unreachable");
    }
};

// The small slack keeps rounding in the summed dt from adding a frame: 0.5 s at 1/60 is 30 frames.
void run(Engine& e, double seconds, float dt = 1 / 60.f) {
    for (double t = 0; t < seconds - 1e-9; t += dt) e.frame(dt);
}

} // namespace

TEST(Sequences, WaitsInScaledTimeAndAwaitsOthers) {
    Engine e;
    auto& s = e.createObject("S").addComponent<Sequencer>();
    s.main = s.startSequence(s.waits());
    EXPECT_EQ(s.steps, std::vector<std::string>{"begin"}) << "runs at once up to its first wait";
    run(e, 0.9);
    EXPECT_EQ(s.steps.size(), 1u);
    // The total is now 1.1 s: the 1 s wait and the fixed step have passed and inner has begun its
    // 0.5 s wait, which ends before 1.7 s.
    run(e, 0.2);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin", "after 1s", "fixed", "inner begin"}));
    run(e, 0.6);
    EXPECT_EQ(s.steps.back(), "after inner");
    EXPECT_FALSE(s.main.running());
}

TEST(Sequences, TimeScaleZeroFreezesWaits) {
    Engine e;
    auto& s = e.createObject("S").addComponent<Sequencer>();
    s.startSequence(s.waits());
    e.setTimeScale(0);
    run(e, 5);
    EXPECT_EQ(s.steps.size(), 1u);
    e.setTimeScale(0.5f);
    // The frozen 5 s count for nothing; 1.9 s at half speed gives 0.95 s, and 0.2 s more gives
    // 1.05 s.
    run(e, 1.9);
    EXPECT_EQ(s.steps.size(), 1u) << "1 s at half speed takes 2 s";
    run(e, 0.2);
    EXPECT_GE(s.steps.size(), 2u);
}

TEST(Sequences, StopWhenObjectDeactivatedNotWhenDisabled) {
    Engine e;
    GameObject& o = e.createObject("S");
    auto& s = o.addComponent<Sequencer>();
    s.startSequence(s.waits());
    s.setEnabled(false);
    run(e, 1.1);
    EXPECT_EQ(s.steps.size(), 4u) << "a disabled behaviour keeps its running sequences";
    o.setActive(false);
    EXPECT_EQ(s.runningSequences(), 0u);
    // Activating again must not revive the sequence; the 1 s that follows would be enough for
    // inner to finish.
    o.setActive(true);
    run(e, 1);
    EXPECT_EQ(s.steps.size(), 4u);
}

TEST(Sequences, FailureEndsOnlyThatSequence) {
    Engine e;
    auto& s = e.createObject("S").addComponent<Sequencer>();
    s.startSequence(s.failing());
    auto& r = e.createObject("R").addComponent<Recorder>();
    run(e, 0.5);
    EXPECT_EQ(s.steps, std::vector<std::string>{"before"});
    EXPECT_EQ(e.failureCount(), 1u);
    EXPECT_EQ(s.runningSequences(), 0u);
    EXPECT_GT(r.updates, 20);
}

TEST(Sequences, StopAllFromInsideASequenceIsSafe) {
    struct SelfStopper : Behaviour {
        int after = 0;
        Sequence go() {
            co_await wait(0.1);
            stopAllSequences();
            ++after; // still runs to its next suspension point
            co_await wait(0.1);
            ++after;
        }
    };
    Engine e;
    auto& s = e.createObject("S").addComponent<SelfStopper>();
    s.startSequence(s.go());
    run(e, 1);
    EXPECT_EQ(s.after, 1);
    EXPECT_EQ(s.runningSequences(), 0u);
}

TEST(Sequences, DestroyedOwnerEndsItsSequences) {
    Engine e;
    GameObject& o = e.createObject("S");
    auto& s = o.addComponent<Sequencer>();
    SequenceHandle h = s.startSequence(s.waits());
    e.destroy(o);
    e.frame(1 / 60.f);
    // Asks the handle and the scheduler, not s, whose object has been destroyed.
    EXPECT_FALSE(h.running());
    EXPECT_EQ(e.scheduler().runningCount(), 0u);
}
