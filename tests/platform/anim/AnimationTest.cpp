// The clip player: play, cross-fade, wrap modes, time, events, time scale.
#include "AnimTestSupport.h"

namespace morva::animtest {
namespace {

// A door: root with a leaf and a handle on the leaf, a lamp on the root.
struct Door : AnimWorld {
    // Members are initialized in the order they are declared, after the AnimWorld base with its
    // engine. Each parent must therefore stay above its child, and root above the components added
    // to it.
    GameObject& root = engine.createObject("Door");
    GameObject& leaf = engine.createObject("Leaf", &root);
    GameObject& handle = engine.createObject("Handle", &leaf);
    AnimTestLamp& lamp = root.addComponent<AnimTestLamp>();
    Animation& anim = root.addComponent<Animation>();

    Door() {
        // One clip drives an angle, a position, a bool and a component's float, on the root and on
        // two levels of children. Times and lengths are in seconds.
        anim.addClip(makeClip("Open", 1, WrapMode::Once,
                              {"Leaf/localEulerAngles.y: 0=0 1=-90", "Leaf/Handle/localPosition: 0=[0,0,0] 1=[0,1,0]",
                               "Leaf/Handle/active: 0=true 0.5=false", "AnimTestLamp.intensity: 0=0 1=2"}));
        // Starts at the angle where Open ends, so a test can tell a clip's first key from the
        // door's rest pose at 0.
        anim.addClip(makeClip("Close", 1, WrapMode::Once, {"Leaf/localEulerAngles.y: 0=-90 1=0"}));
    }
    // Signed angle, so an open door reads as -90 even if the transform reports 270.
    float leafYaw() const { return deltaAngle(0, leaf.transform().localEulerAngles().y); }
};

TEST(Animation, ClipDrivesChildrenAndFieldsOverTime) {
    struct Row {
        int frames; // of 0.25 s; the first shows the clip at its start
        float yaw, handleY;
        bool handleActive;
        float intensity;
        bool playing;
    };
    // Row two, for example, shows 0.25 s: the yaw is a quarter of -90, or -22.5, and the intensity
    // a quarter of 2, or 0.5. The bool does not blend but switches at its key, at 0.5 s in row
    // three.
    const std::vector<Row> rows = {
        {1, 0, 0, true, 0, true},     {2, -22.5f, 0.25f, true, 0.5f, true}, {3, -45, 0.5f, false, 1.0f, true},
        {5, -90, 1, false, 2, false}, {8, -90, 1, false, 2, false}, // a finished once clip keeps its last pose
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("after " + std::to_string(r.frames) + " frames");
        // A new door for each row makes the frame count start from a clip that has not run.
        Door d;
        ASSERT_TRUE(d.anim.play("Open"));
        d.frames(r.frames, 0.25f);
        EXPECT_NEAR(d.leafYaw(), r.yaw, 1e-3f);
        EXPECT_NEAR(d.handle.transform().localPosition().y, r.handleY, 1e-5f);
        EXPECT_EQ(d.handle.activeSelf(), r.handleActive);
        EXPECT_NEAR(d.lamp.intensity, r.intensity, 1e-5f);
        EXPECT_EQ(d.anim.isPlaying("Open"), r.playing);
        EXPECT_EQ(d.anim.isPlaying(), r.playing);
    }
}

TEST(Animation, PlayStopsOtherClipsAndRejectsUnknownNames) {
    Door d;
    EXPECT_FALSE(d.anim.play("Opne"));
    EXPECT_FALSE(d.anim.isPlaying());
    d.anim.play("Open");
    // Brings Open to 0.5 s, so that the rewind to 0 checked below is a real change.
    d.frames(3, 0.25f);
    // The switch takes effect in the call itself: the checks up to the rewind run before another
    // frame.
    ASSERT_TRUE(d.anim.play("Close"));
    EXPECT_FALSE(d.anim.isPlaying("Open"));
    EXPECT_TRUE(d.anim.isPlaying("Close"));
    EXPECT_EQ(d.anim.playingClip(), "Close");
    EXPECT_FLOAT_EQ(d.anim["Open"].normalizedTime(), 0.0f) << "a stopped clip rewinds";
    d.frames(1, 0.25f);
    EXPECT_NEAR(d.leafYaw(), -90, 1e-3f) << "Close starts from its first key";
    d.anim.stop();
    EXPECT_FALSE(d.anim.isPlaying());
    // Indexing throws for an unknown clip, while state() returns null, so callers of state() must
    // check the result.
    EXPECT_THROW(d.anim["Nope"], MissingReference);
    EXPECT_EQ(d.anim.state("Nope"), nullptr);
}

TEST(Animation, ClipStartedDuringAFrameIsStillPlayingNextFrame) {
    // Door behaviours notice a started clip on their next update; even a clip
    // shorter than a frame must still read as playing then.
    AnimWorld w;
    GameObject& o = w.engine.createObject("Hatch");
    Animation& a = o.addComponent<Animation>();
    a.addClip(makeClip("Snap", 0.01f, WrapMode::Once, {"localPosition.y: 0=0 0.01=1"}));
    // Runs a frame before the clip is started, so that play comes between two frames of a running
    // engine.
    w.frames(1, 0.1f);
    a.play("Snap");
    // This frame is ten times as long as the clip, yet it shows time 0 and leaves the clip
    // playing. The next one passes the end, applies the last key and stops it.
    w.frames(1, 0.1f);
    EXPECT_TRUE(a.isPlaying("Snap"));
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 0.0f);
    w.frames(1, 0.1f);
    EXPECT_FALSE(a.isPlaying("Snap"));
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 1.0f);
}

TEST(Animation, CrossFadeBlendsWeightsOverTheFadeTime) {
    AnimWorld w;
    GameObject& o = w.engine.createObject("Morva");
    Animation& a = o.addComponent<Animation>();
    // Both clips hold a constant value, 0 and 10, so the blended position is ten times the weight
    // of Walk and does not depend on clip time.
    a.addClip(makeClip("idle", 1, WrapMode::Loop, {"localPosition.x: 0=0 1=0"}));
    a.addClip(makeClip("Walk", 1, WrapMode::Loop, {"localPosition.x: 0=10 1=10"}));
    a.play("idle");
    w.frames(2, 0.1f);
    a.crossFade("Walk", 0.5f);
    // A fade of 0.5 s in frames of 0.1 s adds 0.2 per frame, and the first frame after the call
    // already counts. The repeated 1.0 checks that the weight stays there once the fade is over.
    const std::vector<float> walkWeights = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
    for (size_t i = 0; i < walkWeights.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1) + " of the fade");
        w.frames(1, 0.1f);
        const float wWalk = walkWeights[i];
        EXPECT_NEAR(a["Walk"].weight(), wWalk, 1e-4f);
        EXPECT_NEAR(o.transform().localPosition().x, 10 * wWalk, 1e-3f);
        EXPECT_EQ(a.isPlaying("idle"), wWalk < 1.0f) << "the faded-out clip stops at weight 0";
        if (wWalk < 1.0f) {
            EXPECT_NEAR(a["idle"].weight(), 1 - wWalk, 1e-4f);
        }
    }
}

TEST(Animation, CrossFadeRepeatedEveryFrameStillCompletes) {
    AnimWorld w;
    GameObject& o = w.engine.createObject("Morva");
    Animation& a = o.addComponent<Animation>();
    a.addClip(makeClip("idle", 1, WrapMode::Loop, {"localPosition.x: 0=0"}));
    a.addClip(makeClip("Walk", 1, WrapMode::Loop, {"localPosition.x: 0=10"}));
    a.play("idle");
    w.frames(1, 0.02f);
    // Twenty frames of 0.02 s make 0.4 s, longer than the 0.3 s fade. If every call began the fade
    // again, it would not be complete by the end of the loop.
    for (int i = 0; i < 20; ++i) {
        a.crossFade("Walk", 0.3f);
        w.frames(1, 0.02f);
    }
    EXPECT_FALSE(a.isPlaying("idle"));
    EXPECT_FLOAT_EQ(a["Walk"].weight(), 1.0f);
    // The first of the twenty frames shows the clip at time 0, which leaves 19 steps, or 0.38 s.
    EXPECT_NEAR(a["Walk"].time(), 19 * 0.02f, 1e-4f) << "repeating the fade does not rewind the clip";
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 10.0f);
}

TEST(Animation, NormalizedTimeReadsAndWrites) {
    AnimWorld w;
    GameObject& o = w.engine.createObject("Rig");
    Animation& a = o.addComponent<Animation>();
    a.addClip(makeClip("PlayerInBed", 2, WrapMode::Once, {"localPosition.z: 0=0 2=4"}));
    a.play("PlayerInBed");
    // The frames show 0, 0.5 and 1 s, so the clip stands at half of its 2 s length.
    w.frames(3, 0.5f);
    AnimationState& s = a["PlayerInBed"];
    EXPECT_FLOAT_EQ(s.length(), 2.0f);
    EXPECT_FLOAT_EQ(s.time(), 1.0f);
    EXPECT_FLOAT_EQ(s.normalizedTime(), 0.5f);
    s.setNormalizedTime(0.75f);
    EXPECT_FLOAT_EQ(s.time(), 1.5f);
    // A frame of zero length applies the newly set time without advancing it: 1.5 s of 2 s gives
    // three quarters of 4, which is 3.
    w.frames(1, 0.0f);
    EXPECT_FLOAT_EQ(o.transform().localPosition().z, 3.0f);
    // Speed scales the frame time: 0.125 s at speed 2 adds 0.25 s, so the clip reaches 1.75 s of 2
    // s, or 0.875.
    s.setSpeed(2);
    w.frames(1, 0.125f);
    EXPECT_FLOAT_EQ(s.normalizedTime(), 0.875f);
}

TEST(Animation, WrapModesAtTimes) {
    struct Row {
        WrapMode mode;
        int steps; // of 0.25 s after the first frame
        float x;
        bool playing;
    };
    // At 1.25 s Loop has wrapped to 0.25, while PingPong is on its way back at 0.75. At 2.25 s
    // PingPong is moving forward again at 0.25. Once and ClampForever both hold the last value,
    // but ClampForever still counts as playing.
    const std::vector<Row> rows = {
        {WrapMode::Once, 2, 0.5f, true},         {WrapMode::Once, 5, 1.0f, false},
        {WrapMode::Loop, 5, 0.25f, true},        {WrapMode::Loop, 10, 0.5f, true},
        {WrapMode::PingPong, 5, 0.75f, true},    {WrapMode::PingPong, 9, 0.25f, true},
        {WrapMode::ClampForever, 5, 1.0f, true}, {WrapMode::ClampForever, 12, 1.0f, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(EnumNames<WrapMode>::names()[static_cast<size_t>(r.mode)] + " after " + std::to_string(r.steps));
        AnimWorld w;
        GameObject& o = w.engine.createObject("Thing");
        Animation& a = o.addComponent<Animation>();
        a.addClip(makeClip("Move", 1, WrapMode::Once, {"localPosition.x: 0=0 1=1"}));
        // The clip is made as Once, so the other modes take effect through the state's own
        // setting, which is changed before the clip is played.
        a["Move"].setWrapMode(r.mode);
        a.play("Move");
        w.frames(1 + r.steps, 0.25f);
        EXPECT_NEAR(o.transform().localPosition().x, r.x, 1e-5f);
        EXPECT_EQ(a.isPlaying("Move"), r.playing);
    }
}

TEST(Animation, TimeScaleZeroFreezesClipsAndFades) {
    Door d;
    d.anim.play("Open");
    d.frames(3, 0.25f);
    const float yaw = d.leafYaw();
    d.engine.setTimeScale(0);
    // Unscaled, these frames would last 2.5 s and carry the clip past its end. With scale 0 the
    // clip must stay at 0.5 s and still count as playing.
    d.frames(10, 0.25f);
    EXPECT_FLOAT_EQ(d.leafYaw(), yaw);
    EXPECT_FLOAT_EQ(d.anim["Open"].normalizedTime(), 0.5f);
    EXPECT_TRUE(d.anim.isPlaying("Open"));
    d.engine.setTimeScale(1);
    // Continues from 0.5 s to 0.75 s, which is three quarters of -90, or -67.5.
    d.frames(1, 0.25f);
    EXPECT_NEAR(d.leafYaw(), -67.5f, 1e-3f);
}

TEST(Animation, NegativeSpeedSnapsAFinishedClipBackToItsFirstFrame) {
    Door d;
    d.anim.play("Open");
    // Six frames reach 1.25 s, so Open has finished and the door stands fully open.
    d.frames(6, 0.25f);
    ASSERT_NEAR(d.leafYaw(), -90, 1e-3f);
    // At speed -50 a frame of 0.02 s moves the clip back by 1 s, its whole length. Two frames are
    // therefore enough to reach the first key, and reaching the start backwards ends a once clip.
    d.anim["Open"].setSpeed(-50);
    d.anim.play("Open");
    d.frames(2, 0.02f);
    EXPECT_NEAR(d.leafYaw(), 0, 1e-3f);
    EXPECT_FALSE(d.anim.isPlaying("Open"));
}

TEST(Animation, PlayingBackwardsFromTheEnd) {
    Door d;
    d.anim["Open"].setSpeed(-1);
    // The time is set before play, which must keep it and not rewind to 0. The three frames then
    // show 1, 0.75 and 0.5 s, giving half of -90.
    d.anim["Open"].setTime(1);
    d.anim.play("Open");
    d.frames(3, 0.25f);
    EXPECT_NEAR(d.leafYaw(), -45, 1e-3f);
    EXPECT_TRUE(d.anim.isPlaying("Open"));
}

TEST(Animation, DisabledOrInactivePlayersDoNotAdvance) {
    Door d;
    d.anim.play("Open");
    d.frames(2, 0.25f);
    d.anim.setEnabled(false);
    // Four more frames would finish the clip if it still advanced. The same count is used below
    // for the inactive object.
    d.frames(4, 0.25f);
    EXPECT_FLOAT_EQ(d.anim["Open"].time(), 0.25f);
    d.anim.setEnabled(true);
    d.root.setActive(false);
    d.frames(4, 0.25f);
    EXPECT_FLOAT_EQ(d.anim["Open"].time(), 0.25f);
    d.root.setActive(true);
    // The clip goes on from 0.25 s at once. Unlike a newly started clip, it does not spend a frame
    // showing its old time.
    d.frames(1, 0.25f);
    EXPECT_FLOAT_EQ(d.anim["Open"].time(), 0.5f);
}

TEST(Animation, EventsCallOperationsOnTheObjectsBehaviours) {
    AnimWorld w;
    GameObject& o = w.engine.createObject("Head");
    auto& listener = o.addComponent<AnimTestListener>();
    Animation& a = o.addComponent<Animation>();
    a.addClip(makeClip("HeadBobAnimation", 1, WrapMode::Loop, {"localPosition.y: 0=0 0.5=0.1 1=0"}, {"step@0.5"}));
    // The events are listed out of time order, and each must still fire at its own time.
    a.addClip(makeClip("Open", 1, WrapMode::Once, {"localPosition.x: 0=0 1=1"}, {"doorOpened@1", "step@0"}));
    a.play("HeadBobAnimation");
    // Twenty-five frames cover 0 to 3 s, since the first shows time 0. Steps of 0.125 s are exact
    // in binary floating point, which lets the recorded times be compared for equality.
    for (int i = 0; i <= 24; ++i) {
        listener.clock = static_cast<float>(i) * 0.125f; // the clip's time in this frame
        w.engine.frame(0.125f);
    }
    // 3 s of a 1 s loop: once each loop, in the frame that reaches 0.5, 1.5 and 2.5.
    EXPECT_EQ(listener.steps, 3);
    EXPECT_EQ(listener.stepTimes, (std::vector<float>{0.5f, 1.5f, 2.5f}));

    listener.steps = 0;
    // Playing Open stops the head-bob loop, so the steps counted from here come from Open alone.
    a.play("Open");
    // Twelve frames reach 1.1 s, far enough to pass the event at the very end of the clip.
    w.frames(12, 0.1f);
    EXPECT_EQ(listener.steps, 1) << "an event at 0 fires as the clip starts";
    EXPECT_EQ(listener.opened, 1) << "an event at the end fires once as the clip ends";
}

TEST(Animation, EventWithoutReceiverIsReportedNotFatal) {
    AnimWorld w;
    GameObject& o = w.engine.createObject("Thing");
    Animation& a = o.addComponent<Animation>();
    a.addClip(makeClip("A", 0.5f, WrapMode::Once, {"localPosition.x: 0=0 0.5=1"}, {"nobodyListens@0.25"}));
    a.play("A");
    // Taken after play, so the comparison counts failures reported while the frames run.
    const size_t before = w.engine.failureCount();
    // The event is due in the second frame, and the clip ends in the third. The final position
    // shows that playback went on after the report.
    w.frames(4, 0.25f);
    EXPECT_GT(w.engine.failureCount(), before);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 1.0f);
}

TEST(Animation, MissingChildIsSkippedAndOtherCurvesStillPlay) {
    AnimWorld w;
    GameObject& o = w.engine.createObject("Thing");
    Animation& a = o.addComponent<Animation>();
    a.addClip(makeClip("A", 1, WrapMode::Once, {"Gone/localPosition.x: 0=0 1=1", "localPosition.y: 0=0 1=1"}));
    a.play("A");
    w.frames(3, 0.5f);
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 1.0f);
    // The child is created after the clip has already run without it, so an earlier failed lookup
    // must not be remembered for good.
    GameObject& late = w.engine.createObject("Gone", &o);
    a.play("A");
    // Setting 0.5 s and running a frame of zero length shows the middle of the restarted clip,
    // where x is 0.5.
    a["A"].setTime(0.5f);
    w.frames(1, 0.0f);
    EXPECT_FLOAT_EQ(late.transform().localPosition().x, 0.5f) << "a child that appears later is found";
}

TEST(Animation, QuaternionKeysSlerpTheShortWay) {
    AnimWorld w;
    GameObject& o = w.engine.createObject("Fan");
    Animation& a = o.addComponent<Animation>();
    // From 170 to -170 the short way is 20 degrees through 180, so the middle of the clip is at
    // 180. The long way round would pass through 0 instead.
    a.addClip(makeClip("Turn", 1, WrapMode::Once, {"localRotation: 0=[0,170,0] 1=[0,-170,0]"}));
    a.play("Turn");
    w.frames(2, 0.5f);
    // The absolute value is compared because 180 and -180 are the same rotation.
    EXPECT_NEAR(std::fabs(deltaAngle(0, o.transform().localEulerAngles().y)), 180, 1e-2f);
}

TEST(Animation, EulerCurvesSpinPastAFullTurn) {
    AnimWorld w;
    GameObject& o = w.engine.createObject("Fan");
    // A tilt about x is set before the clip plays, to show that driving y leaves it alone.
    o.transform().setLocalRotation(quatFromEuler({10, 0, 0}));
    Animation& a = o.addComponent<Animation>();
    // As rotations the two keys are the same, so blending them as quaternions would not turn the
    // fan. The curve has to interpolate the angle itself: at 0.375 s that is 0.375 of 360, or 135.
    a.addClip(makeClip("FanSpinn", 1, WrapMode::Loop, {"localEulerAngles.y: 0=0 1=360"}));
    a.play("FanSpinn");
    w.frames(2, 0.375f); // y = 135
    const Vec3 e = o.transform().localEulerAngles();
    EXPECT_NEAR(e.y, 135, 1e-2f);
    EXPECT_NEAR(e.x, 10, 1e-2f) << "axes the clip does not drive keep their angle";
}

} // namespace
} // namespace morva::animtest
