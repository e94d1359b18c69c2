// Clips and state machines as scene files define them, and their load errors.
#include "AnimTestSupport.h"

namespace morva::animtest {
namespace {

// Each test builds its own House, so every test starts from a freshly loaded scene and its clip
// times begin at zero.
struct House : AnimWorld {
    House() { engine.loadSceneNow("tests/fixtures/anim/house.json"); }
    // Throws with the path in the message, so a wrong path ends the test with a readable error
    // instead of a null dereference.
    GameObject& obj(const std::string& path) {
        GameObject* o = engine.findAny(path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
    // Axis 0, 1 or 2 picks x, y or z. Taking the difference from 0 gives a signed angle, so a
    // rotation reported as 340 compares as -20.
    float angle(const std::string& path, int axis) {
        return deltaAngle(0, obj(path).transform().localEulerAngles()[axis]);
    }
};

TEST(AnimScene, SharedAndLocalClipsPlayFromTheSceneFile) {
    House h;
    // The first frame shows a clip at its start without advancing it, so this reads the pendulum's
    // pose at time 0. The next frame moves the clip to 0.25 s, where the swing passes through 0.
    h.frames(1, 0.25f);
    // The clock's clip comes from the library object and plays by itself.
    EXPECT_NEAR(h.angle("Klocka/Pendulum", 2), -20, 1e-3f);
    h.frames(1, 0.25f);
    EXPECT_NEAR(h.angle("Klocka/Pendulum", 2), 0, 1e-3f);
    EXPECT_TRUE(h.obj("Klocka").getComponent<Animation>()->isPlaying("Klocka"));

    auto* door = h.obj("Innerdoor").getComponent<Animation>();
    EXPECT_FALSE(door->isPlaying()) << "playAutomatically without a default clip plays nothing";
    ASSERT_TRUE(door->play("InnerdoorOpen_d2"));
    // Two frames put the clip at 0.1 s, because the first shows time 0. The handle has already
    // turned by then.
    h.frames(2, 0.1f);
    EXPECT_NEAR(h.angle("Innerdoor/Leaf/Handle", 2), -15, 1e-3f);
    // Twelve frames in all bring the clip to 1.1 s. The leaf must hold its open angle after the
    // clip has stopped.
    h.frames(10, 0.1f);
    EXPECT_NEAR(h.angle("Innerdoor/Leaf", 1), -90, 1e-3f);
    EXPECT_FALSE(door->isPlaying("InnerdoorOpen_d2"));
    // The state of a clip that has not been played can still be asked for its length.
    EXPECT_FLOAT_EQ(door->state("InnerdoorClose")->length(), 1.0f);
}

TEST(AnimScene, ComponentFieldFadesAndEventsReachBehaviours) {
    House h;
    auto* lamp = h.obj("day1Text").getComponent<AnimTestLamp>();
    h.frames(1, 0.25f);
    EXPECT_FLOAT_EQ(lamp->tint.a, 0.0f);
    // Three frames so far put the fade at 0.5 s. Alpha is halfway while red stays at 1, so fading
    // one colour component leaves this other one alone.
    h.frames(2, 0.25f);
    EXPECT_FLOAT_EQ(lamp->tint.a, 0.5f);
    EXPECT_FLOAT_EQ(lamp->tint.r, 1.0f);
    h.frames(4, 0.25f);
    EXPECT_FLOAT_EQ(lamp->tint.a, 1.0f);
    // The head-bob clip calls step() at each footfall: 7 frames of 0.25 s past 0.25, 0.75, 1.25.
    EXPECT_EQ(h.obj("playerCam").getComponent<AnimTestListener>()->steps, 3);
}

// Both drawers come from the same template, but a clip started on one must neither move the other
// nor count as playing there.
TEST(AnimScene, TemplateCopiesHaveTheirOwnPlayers) {
    House h;
    GameObject& a = h.engine.instantiate("Drawer", {0, 0, 0}, Quat(1, 0, 0, 0));
    GameObject& b = h.engine.instantiate("Drawer", {5, 0, 0}, Quat(1, 0, 0, 0));
    ASSERT_TRUE(a.getComponent<Animation>()->play("LodaUt"));
    // The third frame shows the clip at 0.5 s, since the first shows time 0.
    h.frames(3, 0.25f);
    EXPECT_FLOAT_EQ(a.transform().localPosition().z, 0.4f);
    EXPECT_FLOAT_EQ(b.transform().localPosition().z, 0.0f);
    EXPECT_FALSE(b.getComponent<Animation>()->isPlaying());
}

TEST(AnimScene, OperationsAndStateAreReflected) {
    House h;
    // The door is held as a plain Component, so every call below has to go through the registered
    // type information and pass its arguments and results as Value.
    Component& door = *h.obj("Innerdoor").getComponent<Animation>();
    const TypeInfo* t = Registry::global().find("Animation");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->op("play")->call(door, {Value("InnerdoorClose")}), Value(true));
    // An unknown clip name returns false and must not disturb the clip already playing, which the
    // next two checks confirm.
    EXPECT_EQ(t->op("play")->call(door, {Value("NoSuchClip")}), Value(false));
    EXPECT_EQ(t->field("isPlaying")->get(door), Value(true));
    EXPECT_EQ(t->field("playingClip")->get(door), Value("InnerdoorClose"));
    // At speed 0.5 each 0.5 s frame advances the clip by 0.25 s. The first of the three frames
    // shows time 0, so the clip ends at 0.5 s of its 1 s length, a normalized time of 0.5.
    t->op("setClipSpeed")->call(door, {Value("InnerdoorClose"), Value(0.5f)});
    h.frames(3, 0.5f);
    EXPECT_EQ(t->op("clipNormalizedTime")->call(door, {Value("InnerdoorClose")}), Value(0.5f));
    t->op("stop")->call(door, {});
    EXPECT_EQ(t->field("isPlaying")->get(door), Value(false));
    // Asserted first because the next line dereferences the same lookup.
    ASSERT_NE(Registry::global().find("Animator"), nullptr);
    EXPECT_NE(Registry::global().find("Animator")->op("setTrigger"), nullptr);
}

TEST(AnimScene, BadClipFileFailsToLoadAndNamesTheProblem) {
    AnimWorld w;
    // A good scene is loaded first, so that the last check can tell whether the failed load left
    // it in place.
    w.engine.loadSceneNow("tests/fixtures/anim/house.json");
    try {
        w.engine.loadSceneNow("tests/fixtures/anim/bad_clip.json");
        FAIL() << "loaded";
    } catch (const SceneError& e) {
        // The message leads from the file to the object, the field and the curve. Curves are
        // counted from 1, as the single-curve case in DefinitionErrorsAreLoadErrors shows.
        EXPECT_THAT(e.what(), ::testing::HasSubstr("bad_clip.json: Innerdoor: AnimationClip.curves: curve 2"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("unknown property \"localPositon\""));
    }
    EXPECT_NE(w.engine.findAny("Klocka"), nullptr) << "the running scene stays";
}

// Wraps one component in a scene whose Door has a child Leaf, the child that one of the curve
// paths names. The text is pasted in unchanged, so it must be a complete JSON object including its
// braces.
std::string clipScene(const std::string& component) {
    return R"({"objects": [{"name": "Door", "children": [{"name": "Leaf"}], "components": [)" + component + "]}]}";
}

TEST(AnimScene, DefinitionErrorsAreLoadErrors) {
    // Shared start of the Animator cases that need parameters and states. It ends with a comma, so
    // each case adds one last field and the closing brace.
    const std::string anim =
        R"("type": "Animator", "parameters": ["walking: bool", "hit: trigger"], "states": ["idle", "Walk"], )";
    // Each pair holds a component and a part of the message it must cause. The second case, for
    // example, has keys at 0, 1 and 0.5, and is refused because 0.5 comes after 1.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"type": "AnimationClip", "name": "Open", "curves": ["Leaf/localPositon: 0=[0,0,0]"]})",
         "Door: AnimationClip.curves: curve 1 \"Leaf/localPositon: 0=[0,0,0]\": unknown property \"localPositon\""},
        {R"({"type": "AnimationClip", "name": "Open", "curves": ["localPosition.x: 0=0 1=2 0.5=1"]})",
         "keys must be in time order"},
        {R"({"type": "AnimationClip", "name": "Open", "curves": ["Light2.intensity: 0=0"]})",
         "no component type \"Light2\""},
        {R"({"type": "AnimationClip", "name": "Open", "curves": "localPosition.x: 0=0"})", "expected a list"},
        {R"({"type": "AnimationClip", "name": "Open", "wrapMode": "forever"})", "one of once, loop, pingpong, clamp"},
        {R"({"type": "AnimationClip", "name": "Open", "length": -1})", "AnimationClip.length: the length must be"},
        {R"({"type": "AnimationClip", "name": ""})", "AnimationClip.name: a clip needs a name"},
        {R"({"type": "AnimationClip", "name": "Open", "events": ["opened at 1"]})", "event 1 \"opened at 1\""},
        {R"({"type": "AnimationClip", "name": "Open", "duration": 1})", "unknown field \"duration\""},
        {"{" + anim + R"("transitions": ["idle -> Wlak when walking"]})",
         "Animator.transitions: transition 1 \"idle -> Wlak when walking\": no state \"Wlak\""},
        {"{" + anim + R"("transitions": ["idle -> Walk when running"]})", "no parameter \"running\""},
        {"{" + anim + R"("transitions": ["idle -> Walk when hit > 1"]})", "\"hit\" is a trigger"},
        {"{" + anim + R"("transitions": ["idle Walk"]})", "expected \"From -> To"},
        {"{" + anim + R"("defaultState": "sleep"})", "the default state \"sleep\" is not among the states"},
        {R"({"type": "Animator", "parameters": ["walking: boolean"]})", "unknown parameter type \"boolean\""},
        {R"({"type": "Animator", "states": ["Walk: speed=fast"]})", "speed \"fast\" is not a number"},
        {R"({"type": "Animator", "states": ["Walk: multiplier=pace"]})", "no parameter \"pace\" for its multiplier"},
    };
    for (const auto& [component, expected] : cases) {
        SCOPED_TRACE(component);
        try {
            // Parsing and checking need no engine, so a case runs without building any objects.
            SceneLoader::check(SceneLoader::parse(clipScene(component), "case"), "case");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded without error";
        } catch (const SceneError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(expected));
        }
    }
}

TEST(AnimScene, UnknownClipNamesAreReportedAtRunTime) {
    AnimWorld w;
    w.load(R"({"objects": [{"name": "Klocka", "components": [
        {"type": "Animation", "clip": "Klocka", "clips": ["Klocka"]}]}]})");
    // Unlike the definition errors above, a clip name that matches nothing does not make the load
    // throw. It is counted as a failure and the object still exists.
    EXPECT_GT(w.engine.failureCount(), 0u);
    auto* a = w.engine.find("Klocka")->getComponent<Animation>();
    EXPECT_FALSE(a->play("Klocka"));
    // Running frames gives an automatic start the chance to happen, and still nothing may count as
    // playing.
    w.frames(2, 0.1f);
    EXPECT_FALSE(a->isPlaying());
}

} // namespace
} // namespace morva::animtest
