/*
 * Runs the day controller through in-game mornings and checks the house, the player and the stored
 * settings afterwards. The Day struct stores the settings first, builds a small scene, wires the
 * controller's references while it is inactive and activates it last. Tests then let time pass
 * with run(), or set daysCounter by hand and start the newDay() sequence to reach a later day.
 * Outcomes are read from active objects, image alpha, component fields and the settings store, so
 * the running times have to fit the waits and fades of the sequences.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "app/saveSensitivityData.h"
#include "audio/SoundEffectsPlayerInBed.h"
#include "audio/backgroundSound.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/MorvaGoneText.h"
#include "flow/playerDead.h"
#include "flow/startNewDay.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "player/FPSControllerNEW.h"
#include "player/Footsteps.h"

using namespace morva;
using namespace morva::test;

namespace {

// The day controller with every reference it holds, as small as it can be.
struct Day : GameFixture {
    // Points at the component added to GameController in the constructor; the engine's object
    // holds it, not this struct.
    startNewDay* day = nullptr;

    // The prefs callback runs after DiffData is stored and before any object exists, so a test can
    // add or override settings that the controller reads when it starts.
    explicit Day(int diff = 0, std::function<void(SettingsStore&)> prefs = {}) {
        SettingsStore& s = engine->settings();
        s.set("DiffData", diff);
        if (prefs) prefs(s);
        // The rig has to offer the three bed clips by name, and playAutomatically is off so that
        // none of them runs until it is asked for. Teddy is listed as a template, so building the
        // scene puts no teddy into the house.
        auto bed = SceneLoader::parse(R"({"objects": [{"name": "BedRig", "components": [
            {"type": "AnimationClip", "name": "PlayerInBed", "length": 4},
            {"type": "AnimationClip", "name": "PlayerInBed2", "length": 4},
            {"type": "AnimationClip", "name": "PlayerInBed3", "length": 4},
            {"type": "Animation", "playAutomatically": false}]}
            ], "templates": [{"name": "Teddy"}]})",
                                      "bed.json");
        auto built = SceneLoader::build(*engine, bed, "bed.json");
        engine->finishBuilt(built, false);

        GameObject& controller = engine->createObject("GameController");
        // Keeps the controller dormant while it is wired. If it were active here, it could start
        // with empty references.
        controller.setActive(false);
        day = &controller.addComponent<startNewDay>();
        // A fade speed of 1 matches the fades of about one second that the timelines in the tests
        // count on.
        day->fadeTextSpeed = 1;
        // The filler passes the name of the field and the object made for it, and dress() adds
        // what the controller expects to find on that object.
        fillReferences(*day, [&](const std::string& f, GameObject& o) { dress(f, o); });
        // Assigned after the filler has run, so that the field ends up with the rig that has the
        // clips.
        day->animationHolder = ObjectRef(engine->findAny("BedRig"));
        engine->destroy(*engine->findAny("Teddy")); // the filler's stand-in: the template takes its place
        day->Teddy = ObjectRef(engine->findTemplate("Teddy"));
        controller.setActive(true);
    }

    // Picks components and start state by field name. The rules are independent, so one name can
    // match several: "Player" starts hidden and also gets its FPSControllerNEW.
    void dress(const std::string& f, GameObject& o) {
        // A name that starts with "day" and lacks "Text" is a title picture: "day5LastDay" gets an
        // Image, "day1Text" does not.
        const bool image = f.rfind("day", 0) == 0 && f.find("Text") == std::string::npos;
        // The black screen starts opaque and the other pictures fully transparent. Tests rely on
        // this when they take a title alpha above 0 as proof that the title has begun to show.
        if (image || f == "blackScreenTexture" || f == "joystickTexture" || f == "joystickRingTexture")
            o.addComponent<Image>().color.a = f == "blackScreenTexture" ? 1.0f : 0.0f;
        // rfind(prefix, 0) == 0 is a starts-with test, so "tavelBitPlace" covers the three
        // numbered places. These objects start inactive so that a test can see the controller
        // switch them on.
        const bool hiddenAtStart = f.rfind("OP", 0) == 0 || f.rfind("tavelBitPlace", 0) == 0 || f == "tavla" ||
                                   f == "KnarrandeGolvExtreme" || f == "MorvaMessage" || f == "Player" ||
                                   f == "joystick" || f == "musicHolder" || f == "musicHolderNightmare";
        if (hiddenAtStart) o.setActive(false);
        // Morva starts disabled, which lets the opening test find the moment when the controller
        // enables her.
        if (f == "Morva") o.addComponent<EnemyAIMorva>().setEnabled(false);
        if (f == "MorvaEyeColor") o.addComponent<MeshRenderer>();
        if (f == "clipPlaneHolder") o.addComponent<Camera>();
        if (f == "Player") o.addComponent<FPSControllerNEW>();
        if (f == "playerCam") o.addComponent<Footsteps>();
        if (f == "soundHolder") {
            o.addComponent<AudioSource>();
            o.addComponent<SoundEffectsPlayerInBed>();
        }
        if (f == "soundHolder2") {
            o.addComponent<AudioSource>();
            o.addComponent<backgroundSound>();
        }
        if (f == "gameController") o.addComponent<playerDead>();
        if (f == "savedValue") o.addComponent<saveSensitivityData>();
        if (f == "playerGetExtraDay") {
            // The notice begins disabled, so finding it enabled later shows that the controller
            // turned it on.
            o.addComponent<Image>().setEnabled(false);
            o.addComponent<MorvaGoneText>();
        }
    }

    bool shown(const ObjectRef& r) const { return r->activeSelf(); }
    EnemyAIMorva& morva() const { return day->Morva->requireComponent<EnemyAIMorva>(); }
    playerDead& dead() const { return day->gameController->requireComponent<playerDead>(); }
    // Returns the number of the layout whose objects are active, or 0 if none is. One active
    // object is enough to count a layout as shown; the rest being inactive is then reported as a
    // failure. If two layouts are shown, that fails too and the higher number is returned.
    int shownLayout() const {
        int found = 0;
        for (int n = 1; n <= 5; ++n) {
            // With these start values an empty layout leaves any false and is skipped.
            bool all = true, any = false;
            for (auto& o : day->layout(n)) {
                all &= o->activeSelf();
                any |= o->activeSelf();
            }
            if (any) {
                EXPECT_TRUE(all) << "layout " << n << " shown in part";
                EXPECT_EQ(found, 0) << "two layouts shown";
                found = n;
            }
        }
        return found;
    }
};

} // namespace

TEST(DayStart, OpeningHandsOverControlAtTheGivenTimes) {
    Day d;
    d.run(5.0);
    EXPECT_FALSE(d.morva().enabled());
    EXPECT_TRUE(d.shown(d.day->day1Text));
    // 5 s wait, ~1 s fade in, 2 s, ~1 s fade out, 11 s under the bed animation, ~2 s joystick fade.
    d.run(14.5);
    EXPECT_FALSE(d.shown(d.day->day1Text));
    EXPECT_FALSE(d.shown(d.day->Player)) << "still in bed";
    EXPECT_FALSE(d.morva().enabled());
    // The steps listed above add up to 5 + 1 + 2 + 1 + 11 = 20 s. The checks before this line
    // stand at 19.5 s and the ones after it at 20.5 s, so they enclose the moment when the player
    // gets up.
    d.run(1.0);
    EXPECT_TRUE(d.shown(d.day->Player));
    EXPECT_FALSE(d.shown(d.day->playerInBed));
    // This reaches 23 s, past the joystick fade that ends near 22 s. Other tests also run 23 s to
    // begin from a finished opening.
    d.run(2.5);
    EXPECT_TRUE(d.morva().enabled());
    EXPECT_TRUE(d.shown(d.day->crouchButton));
    EXPECT_TRUE(d.shown(d.day->mittPrick));
    EXPECT_FALSE(d.shown(d.day->kliverUrBedLjud));
    // The ring stops at half opacity, unlike a picture that fades in fully.
    EXPECT_FLOAT_EQ(d.day->joystickRingTexture->requireComponent<Image>().color.a, 0.5f);
    EXPECT_NEAR(d.day->blackScreenTexture->requireComponent<Image>().color.a, 0.0f, 1e-4);
    EXPECT_EQ(d.day->daysCounter, 1.0f);
    EXPECT_FLOAT_EQ(d.day->clipPlaneHolder->requireComponent<Camera>().farClipPlane, 35.0f);
}

TEST(DayStart, FloorsAndPaintingByDifficulty) {
    struct Case {
        int diff;
        bool floors, extremeFloors, painting, message;
    };
    const Case cases[] = {
        {0, true, false, true, false},  // Normal
        {1, false, false, true, false}, // Easy
        {2, true, false, false, false}, // Hard
        {3, false, true, false, false}, // Extreme
        {4, true, false, true, true},   // Practice
    };
    for (const Case& c : cases) {
        Day d(c.diff);
        // The choice of floors and painting is made at start-up, so there is no need to wait for
        // the opening to play.
        d.run(0.1);
        EXPECT_EQ(d.shown(d.day->KnarrandeGolv), c.floors) << c.diff;
        EXPECT_EQ(d.shown(d.day->KnarrandeGolvExtreme), c.extremeFloors) << c.diff;
        EXPECT_EQ(d.shown(d.day->tavla), c.painting) << c.diff;
        EXPECT_EQ(d.shown(d.day->MorvaMessage), c.message) << c.diff;
        // Each bool adds 0 or 1, so the sum is the number of places shown: one with the painting,
        // none without it.
        const int pieces =
            d.shown(d.day->tavelBitPlace1) + d.shown(d.day->tavelBitPlace2) + d.shown(d.day->tavelBitPlace3);
        EXPECT_EQ(pieces, c.painting ? 1 : 0) << c.diff;
        if (c.painting) {
            // The drawn number counts from 1 while the array counts from 0, so 3 selects index 2,
            // which is tavelBitPlace3.
            EXPECT_TRUE(d.shown(std::array{d.day->tavelBitPlace1, d.day->tavelBitPlace2,
                                           d.day->tavelBitPlace3}[static_cast<int>(d.day->RandomNRTavelbitar) - 1]));
        }
    }
}

// With nothing stored, the first game picks a layout and stores it unchanged. Each later game
// shows the stored layout and stores the one after it, with 5 followed by 1.
TEST(DayStart, LayoutRotationOverSixGames) {
    // One settings folder, six game starts.
    GameFixture shared;
    std::vector<int> shownLayouts, stored;
    const auto dir = shared.settingsDir;
    for (int game = 0; game < 6; ++game) {
        Day d(0, [&](SettingsStore& s) {
            const SettingsStore previous(dir);
            // The first game finds no key and must be left without one; writing a default here
            // would make it look like a later game.
            if (previous.has("randomNR")) s.set("randomNR", previous.get("randomNR"));
        });
        d.run(0.1);
        shownLayouts.push_back(d.shownLayout());
        stored.push_back(d.engine->settings().get("randomNR"));
        SettingsStore(dir).set("randomNR", stored.back());
    }
    const int first = shownLayouts[0];
    // Stops the test if no layout was shown, because the expected numbers below are computed from
    // this one.
    ASSERT_GE(first, 1);
    EXPECT_EQ(shownLayouts[1], first) << "the first game's layout comes once more";
    // If the first layout is 3, the six games show 3, 3, 4, 5, 1, 2 and store 3, 4, 5, 1, 2, 3.
    for (int g = 2; g < 6; ++g) EXPECT_EQ(shownLayouts[g], (first + g - 2) % 5 + 1) << "game " << g;
    for (int g = 0; g < 6; ++g) EXPECT_EQ(stored[g], g == 0 ? first : shownLayouts[g] % 5 + 1);

    Day bad(0, [](SettingsStore& s) { s.set("randomNR", 9); });
    bad.run(0.1);
    EXPECT_EQ(bad.shownLayout(), 0) << "an unknown value shows no layout";
    EXPECT_EQ(bad.engine->settings().get("randomNR"), 9) << "and stores nothing";
}

TEST(DayStart, FogAndFarClip) {
    struct Case {
        int fogOnOff, diff;
        bool fog;
        float farClip;
    };
    // Either setting turns the fog on, but only fogOnOff pulls the far plane in from 35 to 18. The
    // row {0, 3, true, 35} shows fog with the long view kept.
    const Case cases[] = {{0, 0, false, 35}, {1, 0, true, 18}, {0, 3, true, 35}, {1, 3, true, 18}};
    for (const Case& c : cases) {
        Day d(c.diff, [&](SettingsStore& s) {
            s.set("fogOnOff", c.fogOnOff);
            s.set("fogOnExtreme", c.diff == 3 ? 1 : 0);
        });
        d.run(23);
        auto* r = d.engine->findService<Renderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->settings().fog, c.fog) << c.fogOnOff << "/" << c.diff;
        EXPECT_FLOAT_EQ(d.day->clipPlaneHolder->requireComponent<Camera>().farClipPlane, c.farClip);
    }
}

TEST(DayTransitions, DayFiveAndSixByDifficultyAndPainting) {
    // After the fifth capture (daysCounter 5 → 6): a sixth day only with the
    // whole painting, and never on Hard or Extreme (no painting there).
    struct Case {
        int diff;
        int pieces;
        const char* day5Title;
        bool daySix;
    };
    // The fifth day's title depends on both difficulty and pieces, while day six depends on having
    // four pieces. So {0, 4} gets the plain title, and {2, 4} gets the last-day title but a sixth
    // day all the same.
    const Case cases[] = {
        {0, 4, "day5", true},         {0, 3, "day5LastDay", false}, {0, 0, "day5LastDay", false},
        {1, 4, "day5", true},         {1, 2, "day5LastDay", false}, {4, 4, "day5", true},
        {4, 1, "day5LastDay", false}, {2, 4, "day5LastDay", true},  {2, 0, "day5LastDay", false},
        {3, 4, "day5LastDay", true},  {3, 0, "day5LastDay", false},
    };
    for (const Case& c : cases) {
        Day d(c.diff);
        d.run(23);
        bool* bits[] = {&d.day->tavelbit1, &d.day->tavelbit2, &d.day->tavelbit3, &d.day->tavelbit4};
        // Sets the first pieces flags in order; with 3, tavelbit1 to tavelbit3 are set and
        // tavelbit4 stays false.
        for (int i = 0; i < c.pieces; ++i) *bits[i] = true;
        // newDay() raises the counter by one, so 4 makes the next morning the fifth.
        d.day->daysCounter = 4;
        d.day->startSequence(d.day->newDay());
        // The check needs the title's alpha to have left 0, not the fade to be complete, so one
        // second is enough.
        d.run(1.0);
        const bool lastTitle = d.day->day5LastDay->requireComponent<Image>().color.a > 0;
        const bool plainTitle = d.day->day5->requireComponent<Image>().color.a > 0;
        EXPECT_EQ(lastTitle, std::string(c.day5Title) == "day5LastDay") << c.diff << "/" << c.pieces;
        EXPECT_EQ(plainTitle, std::string(c.day5Title) == "day5") << c.diff << "/" << c.pieces;
        // Lets the fifth morning play out before the next newDay() sequence starts.
        d.run(25);
        d.day->startSequence(d.day->newDay());
        d.run(1.0);
        const bool sixth = d.day->day6->requireComponent<Image>().color.a > 0;
        // Which ending runs depends on other settings, so the counters are added up: a lost game
        // must run exactly one of them.
        const int gameOvers = d.dead().endScene4Runs + d.dead().endScene3Runs + d.dead().endScene2Runs +
                              d.dead().endSceneRuns + d.dead().noMorvaRuns;
        // Hard and Extreme with all four pieces: the rule grants day six even
        // there, but the painting is never laid out on those levels.
        EXPECT_EQ(sixth, c.daySix) << c.diff << "/" << c.pieces;
        EXPECT_EQ(gameOvers, c.daySix ? 0 : 1) << c.diff << "/" << c.pieces;
    }
}

TEST(DayTransitions, LosingRotatesTheGameOverSequences) {
    struct Case {
        int stored;
        int diff;
        int expectNext;
        const char* which;
    };
    // Stored values 0 to 3 select sequences 4, 3, 2 and 1 and move on to the next value, with 3
    // going back to 0. An unknown 7 runs nothing and stays stored. Practice runs noMorva and
    // leaves the stored 2 alone.
    const Case cases[] = {{0, 0, 1, "4"}, {1, 0, 2, "3"}, {2, 2, 3, "2"},
                          {3, 0, 0, "1"}, {7, 0, 7, ""},  {2, 4, 2, "noMorva"}};
    for (const Case& c : cases) {
        Day d(c.diff, [&](SettingsStore& s) { s.set("DiffGOsceneData", c.stored); });
        d.run(0.1);
        d.day->daysCounter = 6; // day seven: the game is lost
        d.day->startSequence(d.day->newDay());
        d.run(0.1);
        EXPECT_EQ(d.engine->settings().get("DiffGOsceneData"), c.expectNext) << c.stored << "/" << c.diff;
        // Made a std::string so that the comparisons below compare text and not pointers.
        const std::string w = c.which;
        EXPECT_EQ(d.dead().endScene4Runs, w == "4" ? 1 : 0);
        EXPECT_EQ(d.dead().endScene3Runs, w == "3" ? 1 : 0);
        EXPECT_EQ(d.dead().endScene2Runs, w == "2" ? 1 : 0);
        EXPECT_EQ(d.dead().endSceneRuns, w == "1" ? 1 : 0);
        EXPECT_EQ(d.dead().noMorvaRuns, w == "noMorva" ? 1 : 0);
        EXPECT_FALSE(d.shown(d.day->day6Text) && d.day->day6->requireComponent<Image>().color.a > 0);
    }
}

TEST(DayTransitions, DayThreeLocksTheDoorExceptOnPracticeAndResetsMorva) {
    for (int diff : {0, 4}) {
        Day d(diff);
        d.run(23);
        // Leaves Morva in a state that the new morning has to clear: hiding must become false and
        // the timer must return from 3 to 15.
        d.morva().playerHiding = true;
        d.morva().bastuTimer = 3;
        d.day->daysCounter = 2;
        d.day->startSequence(d.day->newDay());
        d.run(25);
        EXPECT_EQ(d.day->doorRoom2->tag(), diff == 4 ? "Untagged" : "innerdoorLocked") << diff;
        EXPECT_FALSE(d.morva().playerHiding);
        EXPECT_FLOAT_EQ(d.morva().bastuTimer, 15);
        EXPECT_TRUE(d.day->Player->requireComponent<FPSControllerNEW>().day3);
        EXPECT_FALSE(d.day->playerCam->requireComponent<Footsteps>().day2);
        EXPECT_TRUE(d.shown(d.day->allBedButtons));
        EXPECT_EQ(d.day->daysCounter, 3.0f);
    }
}

TEST(DayTransitions, TeddyGoesBackEachMorningOnlyWhenMoved) {
    Day d;
    d.run(23);
    d.day->daysCounter = 1;
    d.day->startSequence(d.day->newDay());
    d.run(25);
    EXPECT_EQ(d.engine->findAny("Teddy"), nullptr) << "no copy in the house: nothing to put back";

    d.engine->instantiate(*d.day->Teddy, {5, 0, 5}, Quat(1, 0, 0, 0)); // the player carried it off
    // Differs from the copy's 5, 0, 5, so a match below can only come from TeddyPos.
    d.day->TeddyPos->transform().setPosition({1, 2, 3});
    d.day->startSequence(d.day->newDay());
    d.run(25);
    GameObject* teddy = d.engine->find("Teddy");
    ASSERT_NE(teddy, nullptr);
    EXPECT_EQ(teddy->transform().position(), Vec3(1, 2, 3));
    // The carried copy has to be gone, so that the house does not end up with two teddies.
    EXPECT_EQ(d.engine->findAny("Teddy(Clone)"), nullptr);
}

TEST(DayTransitions, PaintingCompletionShowsTheExtraDayNotice) {
    Day d;
    d.run(0.1);
    d.day->tavelbit1 = d.day->tavelbit2 = d.day->tavelbit3 = true;
    d.run(0.1);
    EXPECT_FALSE(d.day->allaTavelbitarOnPlace) << "three of four pieces count for nothing";
    d.day->tavelbit4 = true;
    // No call announces the fourth piece; the controller notices the four flags while time runs.
    d.run(0.1);
    EXPECT_TRUE(d.day->allaTavelbitarOnPlace);
    auto& notice = d.day->playerGetExtraDay->requireComponent<Image>();
    EXPECT_TRUE(notice.enabled());
    // By 5.3 s after the fourth piece was set, the notice must have gone again and textOnOff must
    // be off.
    d.run(5.2);
    EXPECT_FALSE(notice.enabled());
    EXPECT_FALSE(d.day->playerGetExtraDay->requireComponent<MorvaGoneText>().textOnOff);
}
