// The state machine: parameters, transitions, exit times, speeds.
#include "AnimTestSupport.h"

namespace morva::animtest {
namespace {

// The spider: each state's clip puts a distinct x on the root.
const char* kSpider = R"({
  "objects": [{
    "name": "Spider",
    "components": [
      {"type": "AnimationClip", "name": "idle", "wrapMode": "loop", "curves": ["localPosition.x: 0=0 1=0"]},
      {"type": "AnimationClip", "name": "Walk", "wrapMode": "loop", "curves": ["localPosition.x: 0=1 1=1"]},
      {"type": "AnimationClip", "name": "Run", "wrapMode": "loop", "curves": ["localPosition.x: 0=2 1=2"]},
      {"type": "AnimationClip", "name": "attack", "length": 1, "curves": ["localPosition.x: 0=3 1=3"]},
      {"type": "AnimationClip", "name": "die", "length": 0.5, "curves": ["localPosition.x: 0=4 0.5=5"]},
      {"type": "Animator", "defaultState": "idle",
       "parameters": ["walking: bool", "attack: trigger", "speed: float = 0", "mode: int", "dead: bool",
                      "walkSpeed: float = 1"],
       "states": ["idle", "Walk: multiplier=walkSpeed", "Run: speed=2", "attack", "die"],
       "transitions": ["any -> die when dead fade 0",
                       "idle -> Walk when walking fade 0",
                       "Walk -> idle when !walking fade 0",
                       "Walk -> Run when speed > 2 and mode == 1 fade 0",
                       "Run -> Walk when speed < 2 fade 0",
                       "any -> attack when attack fade 0",
                       "attack -> idle exit 1 fade 0"]}
    ]
  }]
})";

// Loads the scene into the world of the base class and looks up its one object, so a test starts
// with an animator no frame has touched. The member initialisers run before the constructor body,
// so the nulls are overwritten and the pointers found there stay.
struct Spider : AnimWorld {
    Spider() {
        load(kSpider);
        obj = engine.find("Spider");
        animator = obj->getComponent<Animator>();
    }
    GameObject* obj = nullptr;
    Animator* animator = nullptr;
    // The root's x tells whose pose was written: 0 for idle, 1 for Walk, 2 for Run, 3 for attack,
    // and 4 rising to 5 for die.
    float x() const { return obj->transform().localPosition().x; }
};

// The state name and the pose are checked together: with fade 0 one frame is enough for x to jump
// from 0 to 1 and back.
TEST(Animator, StartsInTheDefaultStateAndFollowsBoolTransitions) {
    Spider s;
    EXPECT_EQ(s.animator->currentState(), "idle");
    s.frames(2, 0.1f);
    EXPECT_EQ(s.animator->currentState(), "idle");
    s.animator->setBool("walking", true);
    EXPECT_TRUE(s.animator->getBool("walking"));
    s.frames(1, 0.1f);
    EXPECT_EQ(s.animator->currentState(), "Walk");
    EXPECT_FLOAT_EQ(s.x(), 1.0f);
    s.animator->setBool("walking", false);
    s.frames(1, 0.1f);
    EXPECT_EQ(s.animator->currentState(), "idle");
    EXPECT_FLOAT_EQ(s.x(), 0.0f);
}

// The exit is decided on the time reached in earlier frames. The frame that takes the trigger
// shows attack at time 0, four frames of 0.25 s bring it to exactly 1.0, and the frame after that
// leaves.
TEST(Animator, TriggerFiresOnceAndExitTimeReturns) {
    Spider s;
    s.frames(1, 0.25f);
    s.animator->setTrigger("attack");
    s.frames(1, 0.25f);
    EXPECT_EQ(s.animator->currentState(), "attack");
    EXPECT_FALSE(s.animator->getBool("attack")) << "the transition used the trigger up";
    EXPECT_FLOAT_EQ(s.x(), 3.0f);
    // attack lasts 1 s, holds its last pose, then leaves at exit time 1.
    s.frames(4, 0.25f);
    EXPECT_EQ(s.animator->currentState(), "attack");
    EXPECT_FLOAT_EQ(s.animator->normalizedTime(), 1.0f);
    s.frames(1, 0.25f);
    EXPECT_EQ(s.animator->currentState(), "idle");
    s.frames(3, 0.25f);
    EXPECT_EQ(s.animator->currentState(), "idle") << "no second attack without a new trigger";
}

// Walk -> Run needs both conditions. Speed 3 with mode 0 fails on the mode, speed 1 with mode 1
// fails on the speed, and speed 2 fails because the comparison is strict.
TEST(Animator, FloatAndIntConditionsAllMustHold) {
    struct Row {
        float speed;
        int mode;
        const char* state;
    };
    const std::vector<Row> rows = {{3, 0, "Walk"}, {1, 1, "Walk"}, {3, 1, "Run"}, {2, 1, "Walk"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.speed) + " / " + std::to_string(r.mode));
        // A new world for each row, so that neither parameters nor the current state carry over
        // from the row before.
        Spider s;
        s.animator->setBool("walking", true);
        // Two frames are needed from a fresh start: the first enters idle, the second takes the
        // transition to Walk.
        s.frames(2, 0.1f);
        ASSERT_EQ(s.animator->currentState(), "Walk");
        s.animator->setFloat("speed", r.speed);
        s.animator->setInteger("mode", r.mode);
        // One frame would be enough to reach Run. The second shows that it stays there, since Run
        // -> Walk needs a speed below 2.
        s.frames(2, 0.1f);
        EXPECT_EQ(s.animator->currentState(), r.state);
    }
}

// The dead flag stays true for the whole test, so the condition of the any-state transition keeps
// holding after die is entered. Restarting die on each frame would keep x near 4.
TEST(Animator, AnyStateTransitionsComeFirst) {
    Spider s;
    s.animator->setBool("walking", true);
    s.frames(2, 0.1f);
    s.animator->setBool("dead", true);
    s.frames(1, 0.1f);
    EXPECT_EQ(s.animator->currentState(), "die");
    // Ten frames of 0.1 s are twice the 0.5 s clip, so the last key, x = 5, has been reached and
    // is held.
    s.frames(10, 0.1f);
    EXPECT_EQ(s.animator->currentState(), "die") << "an any-state transition does not re-enter its own target";
    EXPECT_FLOAT_EQ(s.x(), 5.0f) << "a finished once clip holds its last pose";
}

// Clip time moves by frame time × animator speed × state speed or multiplier. The animator's speed
// member and the float parameter named "speed" are separate things: the member scales time, the
// parameter only feeds the transitions between Walk and Run.
TEST(Animator, StateSpeedAndMultiplierScaleTime) {
    Spider s;
    s.animator->setBool("walking", true);
    s.animator->setFloat("walkSpeed", 0.5f);
    s.frames(1, 0.1f); // enters idle
    s.frames(1, 0.1f); // to Walk, shown at its start
    // 4 × 0.25 s × walkSpeed 0.5 gives 0.5 s of a 1 s clip.
    s.frames(4, 0.25f);
    EXPECT_NEAR(s.animator->normalizedTime(), 0.5f, 1e-5f);
    s.animator->speed = 2;
    // 0.25 s × 0.5 × 2 adds another 0.25, which makes 0.75.
    s.frames(1, 0.25f);
    EXPECT_NEAR(s.animator->normalizedTime(), 0.75f, 1e-5f);
    s.animator->setFloat("speed", 5); // keeps Run from falling back to Walk
    EXPECT_TRUE(s.animator->play("Run"));
    s.animator->speed = 1;
    // The first frame after play shows Run at its start and the second adds 0.25 s × 2 = 0.5 s. If
    // both frames advanced the clip, the time would not be 0.5.
    s.frames(2, 0.25f);
    EXPECT_NEAR(s.animator->state("Run")->time(), 0.5f, 1e-5f) << "Run's own speed is 2";
}

// An unknown name returns false. A known one becomes the current state within the call, before a
// frame runs and without a transition or its conditions.
TEST(Animator, PlaySwitchesStatesDirectly) {
    Spider s;
    EXPECT_FALSE(s.animator->play("fly"));
    EXPECT_TRUE(s.animator->play("attack"));
    EXPECT_EQ(s.animator->currentState(), "attack");
    s.frames(3, 0.25f);
    const float t = s.animator->normalizedTime();
    EXPECT_TRUE(s.animator->play("attack"));
    EXPECT_FLOAT_EQ(s.animator->normalizedTime(), t) << "playing the current state changes nothing";
    // At most 4 × 0.25 s = 1 s of attack has passed here, and leaving at exit time 1 takes a
    // further frame, so the pose is still attack's 3.
    s.frames(1, 0.25f);
    EXPECT_FLOAT_EQ(s.x(), 3.0f);
}

// A misspelt name, a float written to a bool and a trigger set on a bool are each counted as one
// engine failure instead of being thrown, and the bool keeps its value.
TEST(Animator, UnknownOrMistypedParametersChangeNothing) {
    Spider s;
    // The count is compared with its value after loading, so the test does not depend on it
    // starting at zero.
    const size_t before = s.engine.failureCount();
    s.animator->setBool("walkng", true);
    s.animator->setFloat("walking", 1);
    s.animator->setTrigger("walking");
    s.frames(2, 0.1f);
    EXPECT_EQ(s.animator->currentState(), "idle");
    EXPECT_FALSE(s.animator->getBool("walking"));
    EXPECT_EQ(s.engine.failureCount(), before + 3);
}

TEST(Animator, CrossFadedTransitionBlendsPoses) {
    AnimWorld w;
    w.load(R"({"objects": [{"name": "Crow", "components": [
        {"type": "AnimationClip", "name": "CrowIdle", "wrapMode": "loop", "curves": ["localPosition.y: 0=0"]},
        {"type": "AnimationClip", "name": "Attack", "wrapMode": "loop", "curves": ["localPosition.y: 0=4"]},
        {"type": "Animator", "parameters": ["angry: bool"], "states": ["CrowIdle", "Attack"],
         "transitions": ["CrowIdle -> Attack when angry fade 0.5"]}]}]})");
    GameObject* crow = w.engine.find("Crow");
    auto* a = crow->getComponent<Animator>();
    w.frames(1, 0.1f);
    a->setBool("angry", true);
    w.frames(1, 0.1f);
    // The target counts as the current state from the first frame of the fade, while the pose is
    // still mostly the old one.
    EXPECT_EQ(a->currentState(), "Attack");
    // The fade already advances in the frame that starts it: 0.1 s of 0.5 s is a weight of 0.2,
    // and 0.2 × 4 = 0.8.
    EXPECT_NEAR(crow->transform().localPosition().y, 0.8f, 1e-4f);
    // Four more frames complete the 0.5 s, so only the Attack pose is left.
    w.frames(4, 0.1f);
    EXPECT_NEAR(crow->transform().localPosition().y, 4.0f, 1e-4f);
}

} // namespace
} // namespace morva::animtest
