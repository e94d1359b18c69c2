/*
 * Checks the player's walking speed, head-bob and footstep sounds in a small scene loaded from a
 * fixture. The input enters at a different point in each test: the stick's output is written
 * directly, Footsteps::step() is called by hand, or the "w" key is held so that the whole chain
 * from key to bob clip to footfall runs. Results are read from the character controller's
 * velocity, the animation's clip state and the audio system's list of recent one-shot sounds. A
 * new Yard is built for each row or day, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/store/SettingsStore.h"
#include "player/FPSControllerNEW.h"
#include "player/Footsteps.h"
#include "player/Joystick.h"

using namespace morva;
using namespace morva::test;

namespace {

// The player in the test yard, standing on its wooden floor.
struct Yard : GameFixture {
    GameObject* player = nullptr;
    Joystick* stick = nullptr;
    Animation* bob = nullptr;
    Footsteps* steps = nullptr;

    Yard() {
        engine->loadSceneNow("tests/fixtures/player/yard.json");
        player = engine->find("Player");
        stick = &engine->find("joystickTexture")->requireComponent<Joystick>();
        GameObject* camera = engine->find("Main Camera");
        bob = &camera->requireComponent<Animation>();
        steps = &camera->requireComponent<Footsteps>();
        // Gives the loaded scene a short time to run and the player to settle before a test
        // changes anything.
        run(0.2);
    }
    FPSControllerNEW& walker() const { return player->requireComponent<FPSControllerNEW>(); }
};

} // namespace

// The stick's leading axis chooses the speed and the head-bob's pace; when
// neither axis leads, both stay as they were.
TEST(PlayerBody, StickPicksSpeedAndHeadBobPace) {
    struct Row {
        Vec2 stick;
        bool crouch;
        float speed; // horizontal, units per second
        float bob;   // head-bob clip speed afterwards (it starts at 0.25 here)
    };
    // Forward, the speed is 5 times the stick and is not capped at 1: 1.19 gives 5.95. At -0.8 the
    // factor is 4, while at -0.1 it is 5. Crouching changes the bob and not the speed, as the two
    // 0.5 rows show (0.7 against 0.6). A tie, -0.3 and 1.6 all move at a flat 1.0 and leave the
    // bob alone.
    const std::vector<Row> rows = {
        {{0, 0.2f}, false, 5 * 0.2f, 0.6f},    {{0, -0.1f}, false, 5 * 0.1f, 0.6f},
        {{0, 0.5f}, false, 5 * 0.5f, 0.7f},    {{0, 0.5f}, true, 5 * 0.5f, 0.6f},
        {{0, 1.0f}, false, 5.0f, 1.0f},        {{0, 1.19f}, true, 5 * 1.19f, 0.6f},
        {{0, -0.8f}, false, 4 * 0.8f, 0.6f},   {{0.9f, 0.2f}, false, 5 * 0.9f, 0.7f},
        {{-0.5f, 0.1f}, true, 5 * 0.5f, 0.6f}, {{0.5f, 0.5f}, false, 1.0f, 0.25f},
        {{0, -0.3f}, false, 1.0f, 0.25f},      {{0, 1.6f}, false, 1.0f, 0.25f},
        {{0, 0}, false, 0.0f, 0.25f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("stick (" + std::to_string(r.stick.x) + ", " + std::to_string(r.stick.y) + ")" +
                     (r.crouch ? " crouched" : ""));
        Yard y;
        y.stick->setEnabled(false); // the row sets the stick's output itself
        y.stick->position = r.stick;
        y.walker().playerCrouch = r.crouch;
        // None of the rows that set a pace expect 0.25, so finding it afterwards means the walker
        // left the bob untouched.
        y.bob->setClipSpeed("HeadBobAnimation", 0.25f);
        y.run(0.5);
        const Vec3 v = y.player->requireComponent<CharacterController>().velocity();
        EXPECT_NEAR(std::hypot(v.x, v.z), r.speed, 0.01f);
        EXPECT_NEAR(y.bob->clipSpeed("HeadBobAnimation"), r.bob, 1e-5f);
    }
}

// Each footfall plays one clip of the floor's list: gravel, water, the
// nightmare's sticky floor or plain floor; none while standing.
TEST(PlayerBody, FootfallPlaysTheFloorsClips) {
    struct Row {
        bool grus, water, nightmare, walking;
        const char* list; // expected sound name prefix, or "" for none
    };
    // The rows with several flags set fix the precedence: gravel beats water, and water beats the
    // nightmare floor.
    const std::vector<Row> rows = {
        {false, false, false, true, "sounds/step_wood_"},
        {true, false, false, true, "sounds/step_gravel_"},
        {false, true, false, true, "sounds/step_water_"},
        {true, true, true, true, "sounds/step_gravel_"},
        {false, false, true, true, "sounds/step_sticky_"},
        {false, true, true, true, "sounds/step_water_"},
        {false, false, false, false, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.list) + (r.nightmare ? " nightmare" : ""));
        Yard y;
        // Written after the scene has started, with no frame before the footfalls, so a value kept
        // from start-up would give the wrong list in the nightmare rows.
        y.engine->settings().set("NightMareOnOff", r.nightmare ? 1 : 0);
        AudioSystem& audio = y.engine->service<AudioSystem>();
        for (int i = 0; i < 8; ++i) {
            // Cleared before each footfall, so the size check below means one sound per step and
            // not a running total.
            audio.clearRecentSounds();
            y.steps->walkGrus = r.grus;
            y.steps->walkWater = r.water;
            y.steps->isWalking = r.walking;
            y.steps->step();
            const auto heard = audio.recentOneShots();
            // The standing row has to leave the loop here, since the size check below expects a
            // sound.
            if (*r.list == 0) {
                EXPECT_TRUE(heard.empty());
                continue;
            }
            ASSERT_EQ(heard.size(), 1u);
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            EXPECT_EQ(heard[0].clip.rfind(r.list, 0), 0u) << heard[0].clip;
        }
    }
}

// Walking runs the day's head-bob clip, whose footfalls play the steps.
TEST(PlayerBody, WalkingBobsTheDaysClipAndSoundsFootfalls) {
    for (int day = 1; day <= 3; ++day) {
        SCOPED_TRACE(day);
        Yard y;
        // The walker and the footsteps hold separate day flags, so both are set alike; on day 1
        // all of them stay false.
        y.steps->day2 = y.walker().day2 = day == 2;
        y.steps->day3 = y.walker().day3 = day == 3;
        const char* clip = headBobClip(day == 2, day == 3);
        AudioSystem& audio = y.engine->service<AudioSystem>();
        audio.clearRecentSounds();
        // The key counts as held until it is released below, so the player walks for the full two
        // seconds.
        y.engine->service<Input>().key("w", true);
        y.run(2);
        EXPECT_TRUE(y.bob->isPlaying(clip));
        EXPECT_GE(audio.recentOneShots().size(), 3u);
        y.engine->service<Input>().key("w", false);
        y.run(0.2);
        EXPECT_FALSE(y.bob->isPlaying(clip));
    }
}
