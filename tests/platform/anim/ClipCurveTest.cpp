// Reading and sampling single curves: the notation clips are written in.
#include "AnimTestSupport.h"

namespace morva::animtest {
namespace {

// One row of the sampling table. The length of the expected list is also the number of channels
// the curve must report.
struct SampleCase {
    const char* curve;
    float time;
    std::vector<float> expected;
};

// Covers times before the first and after the last key, which hold the end values, linear blending
// between keys, and bools and ints, which keep the earlier key's value until the next key's time
// is reached.
TEST(ClipCurve, SamplesKeysAtTimes) {
    // Half way from no turn to 90 degrees about y is 45 degrees. The Euler and the quaternion
    // notation of a rotation key must both arrive at it.
    const Quat half = quatFromEuler({0, 45, 0});
    const std::vector<SampleCase> cases = {
        {"localPosition: 0=[0,0,0] 1=[2,4,6]", 0.5f, {1, 2, 3}},
        {"localPosition: 0=[0,0,0] 1=[2,4,6]", -1.0f, {0, 0, 0}},
        {"localPosition: 0=[0,0,0] 1=[2,4,6]", 3.0f, {2, 4, 6}},
        {"localPosition.x: 0=0, 1=0, 1=5, 2=5", 1.0f, {5}}, // two keys at one time: a jump
        {"localEulerAngles.y: 0=0 2=360", 0.5f, {90}},
        {"localScale: 0=1 1=3", 0.5f, {2, 2, 2}},
        {"active: 0=true 0.5=false 1=true", 0.49f, {1}},
        {"active: 0=true 0.5=false 1=true", 0.5f, {0}},
        {"active: 0=true 0.5=false 1=true", 1.0f, {1}},
        {"AnimTestLamp.intensity: 0=1 1=3", 0.25f, {1.5f}},
        {"AnimTestLamp.level: 0=0 1=5", 0.9f, {0}}, // ints step
        {"AnimTestLamp.tint.a: 0=1 1=0", 0.5f, {0.5f}},
        {"AnimTestLamp.tint: 0=[1,0,0] 1=[0,0,1,0]", 0.5f, {0.5f, 0, 0.5f, 0.5f}},
        {"localRotation: 0=[0,0,0] 1=[0,90,0]", 0.5f, {half.x, half.y, half.z, half.w}},
        {"localRotation: 0=[0,0,0,1] 1=[0,0.7071068,0,0.7071068]", 0.5f, {half.x, half.y, half.z, half.w}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.curve) + " at " + std::to_string(c.time));
        const ClipCurve curve = parseClipCurve(c.curve);
        // A single number for localScale still gives three channels, and a tint key of three
        // numbers still gives four. The missing alpha counts as 1, so half way to 0 it is 0.5.
        // This is an ASSERT because comparing channels makes no sense when their number is wrong.
        ASSERT_EQ(curve.dims, static_cast<int>(c.expected.size()));
        // Filled with a value that no row expects, so a channel that sample leaves unwritten shows
        // up as a mismatch.
        float out[4] = {-9, -9, -9, -9};
        curve.sample(c.time, out);
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-4f) << "channel " << i;
    }
}

// Spaces around the text are dropped. The child path is what stands before the last slash and may
// hold spaces itself, and the suffix .z becomes channel index 2.
TEST(ClipCurve, ReadsTargetPathAndProperty) {
    const ClipCurve c = parseClipCurve("  Leaf/Handle/localEulerAngles.z: 0=0 1=10 ");
    EXPECT_EQ(c.path, "Leaf/Handle");
    EXPECT_EQ(c.property, CurveProperty::Euler);
    EXPECT_EQ(c.channel, 2);
    const ClipCurve f = parseClipCurve("Main Camera/AnimTestLamp.enabled: 0=false");
    EXPECT_EQ(f.path, "Main Camera");
    EXPECT_EQ(f.property, CurveProperty::Enabled);
    EXPECT_EQ(f.component, "AnimTestLamp");
}

// Each row pairs a curve with a part of its error message. Keys are numbered from 1 in the
// messages, and a key out of order is reported at the later of the two.
TEST(ClipCurve, BadCurvesSayWhatIsWrong) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"localPositon: 0=[0,0,0]", "unknown property \"localPositon\""},
        {"NoSuchType.alpha: 0=1", "no component type \"NoSuchType\""},
        {"AnimTestLamp.brightness: 0=1", "AnimTestLamp has no field \"brightness\""},
        {"AnimTestLamp.label: 0=1", "is a string field"},
        {"AnimTestLamp.intensity.x: 0=1", "has no channels"},
        {"localPosition.w: 0=1", "takes .x, .y or .z"},
        {"localRotation.y: 0=1", "localEulerAngles.y"},
        {"localPosition: 0=[0,0] 1=[1,1,1]", "key 1: expected [x, y, z]"},
        {"localPosition.x: 1=0 0.5=1", "key 2: keys must be in time order (0.5 comes after 1)"},
        {"localPosition.x: 0=1 0.5", "key 2: expected '=' after the key time"},
        {"localPosition.x 0=1", "expected \"[child/path/]property: time=value"},
        {"localPosition.x: -1=0", "is negative"},
        {"localPosition.x:", "at least one key"},
        {"localPosition.x: 0=abc", "key 1: expected a value"},
        {"active: 0=1", "key 1: expected true or false"},
        {"localPosition.x: 0=true", "true/false fits only"},
        {"localRotation: 0=[0,0,0,0]", "a zero quaternion"},
        {"AnimTestLamp.level: 0=0.5", "whole number"},
        {"/localPosition.x: 0=1", "bad child path"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        try {
            parseClipCurve(text);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            // Two separate checks: the message must name the fault, and it must also quote the
            // curve text, so that the author of a clip can find the line that is wrong.
            EXPECT_THAT(e.what(), ::testing::HasSubstr(expected));
            EXPECT_THAT(e.what(), ::testing::HasSubstr(std::string("\"") + text));
        }
    }
}

// The rejected texts have no '@', a name that starts with a digit, no time, a negative time,
// letters after the number, and no name.
TEST(ClipCurve, EventsReadFunctionAndTime) {
    const ClipEvent e = parseClipEvent("step@0.25");
    EXPECT_EQ(e.function, "step");
    EXPECT_FLOAT_EQ(e.time, 0.25f);
    for (const char* bad : {"step", "9step@1", "step@", "step@-1", "step@1s", "@1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parseClipEvent(bad), std::invalid_argument);
    }
}

TEST(ClipCurve, LengthDefaultsToTheLastKey) {
    // Length 0 asks for a computed length, and events count as well as keys: the latest of 1.5,
    // 0.5 and the event at 2 gives 2.
    auto clip = makeClip("A", 0, WrapMode::Once, {"localPosition.x: 0=0 1.5=1", "active: 0.5=true"}, {"step@2"});
    EXPECT_FLOAT_EQ(clip->effectiveLength(), 2.0f);
    // A length that is given wins over the last key, so this clip lasts 3 s although its curve
    // ends at 1.5.
    auto fixed = makeClip("B", 3, WrapMode::Once, {"localPosition.x: 0=0 1.5=1"});
    EXPECT_FLOAT_EQ(fixed->effectiveLength(), 3.0f);
}

} // namespace
} // namespace morva::animtest
