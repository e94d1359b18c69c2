/*
 * Checks how a family of noise-making behaviours alerts Morva and leaves markers where the noise
 * was. NoiseScene builds a small world around a behaviour picked by its registered name, and
 * touch() hands that behaviour a collider directly, so no physics contact has to be arranged. The
 * effects are read in two places: the fields of the disabled EnemyAIMorva, and the number of live
 * objects under the current and the old marker name. Clean-up of old markers takes time, so the
 * tests count again after running more frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "enemy/EnemyAIMorva.h"
#include "noise/NoiseSource.h"
#include "noise/StepNoises.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"

using namespace morva;
using namespace morva::test;

namespace {

// Morva (asleep, so only the noise writes her fields), the marker template,
// and one member of the noise family on its own trigger.
struct NoiseScene {
    // Must stay the first member: the initialisers below run in declaration order and create their
    // objects through f.engine.
    GameFixture f;
    GameObject& morvaParent = f.engine->createObject("MorvaParent");
    GameObject& morva = f.engine->createObject("Morva", &morvaParent);
    EnemyAIMorva& ai = morva.addComponent<EnemyAIMorva>();
    GameObject& marker = f.engine->createObject("TempNavObjects");
    GameObject& falling = f.engine->createObject("Piece");
    GameObject& trigger = f.engine->createObject("Trigger", &falling);
    NoiseSource* source = nullptr;

    explicit NoiseScene(const std::string& member) {
        ai.setEnabled(false);
        marker.setTag("noiseobject");
        trigger.addComponent<BoxCollider>().isTrigger = true;
        trigger.addComponent<AudioSource>();
        const TypeInfo* type = Registry::global().find(member);
        if (!type) throw std::runtime_error("no behaviour " + member);
        source = dynamic_cast<NoiseSource*>(&trigger.addComponent(*type));
        // The source is given the parent object, not the child that holds the EnemyAIMorva.
        source->Morva = morvaParent.ref();
        source->spawnObject = marker.ref();
        source->ParentObject = falling.ref();
        // For the other members this cast yields null and the block is skipped; a klockaTrigger
        // also needs an object with a sound source and a klockaRinger to refer to.
        if (auto* clock = dynamic_cast<klockaTrigger*>(source)) {
            GameObject& ringer = f.engine->createObject("Klocka");
            ringer.addComponent<AudioSource>();
            ringer.addComponent<klockaRinger>();
            clock->ljudHolder = ringer.ref();
        }
        // Morva in the middle of a hunt and a search.
        ai.morvaHearObject = false;
        // These start at the opposite of what a noise writes, so both a write and a missing write
        // show up in the checks.
        ai.startTimerSearch = ai.MorvaSearching = ai.resetSafeTimer = true;
        ai.timerSearch = 3;
    }
    // Stands in for a marker left by an earlier noise; the name decides whether it counts as
    // current or old.
    GameObject& place(const std::string& name) {
        GameObject& m = f.engine->createObject(name);
        m.setTag("noiseobject");
        return m;
    }
    void touch(const std::string& tag) {
        GameObject& other = f.engine->createObject("Other" + tag);
        other.setTag(tag);
        source->onTriggerEnter(other.addComponent<BoxCollider>());
    }
    int named(const char* name) const {
        // Objects already marked for destruction may still be in the engine's list, so they are
        // left out of the count.
        int n = 0;
        for (GameObject* o : f.engine->objects())
            if (!o->destroying() && o->name() == name) ++n;
        return n;
    }
};

} // namespace

// Each member of the family: what sets it off, what it writes on Morva, and
// which markers stand right after the noise and once the clean-up is over.
TEST(NoiseFamily, EachMemberAlertsAndMarks) {
    enum Markers { None, Current, Old, Both };
    struct Case {
        const char* member;
        const char* tag;
        Markers before;
        bool heard;
        bool resetSafeTimerCleared;
        bool timerSearchCleared;
        int currentAfter, oldAfter; // right after the noise
        int currentLater, oldLater; // 0.6 s later
    };
    // In the first row the marker already there turns up under the old name beside the new one (1,
    // 1), and 0.6 s later the old one is gone (1, 0). KartongMakeSound starts with one of both,
    // reaches 1 and 2, and loses a single old marker, ending at 1 and 1. MorvaHear leaves its
    // counts unchanged over the 0.6 s.
    const Case cases[] = {
        {"objectFallFloor", "golv", Current, true, true, true, 1, 1, 1, 0},
        {"objectFallFloor", "grus", Current, false, false, false, 1, 0, 1, 0},
        {"objectFallFloor", "golv", Old, true, true, true, 1, 0, 1, 0},
        {"ObjectFallFloorDestroys", "golv", None, true, false, true, 1, 0, 1, 0},
        {"ObjectFallFloorMultiple", "golv", Current, true, false, true, 1, 1, 1, 0},
        {"ljusstakeFallFloar", "golv", Current, true, true, true, 1, 1, 1, 0},
        {"ljusstakeFallFloar", "Player", None, false, false, false, 0, 0, 0, 0},
        {"HandObjectFalls", "golv", Old, true, true, true, 0, 0, 0, 0},
        {"HandObjectFalls", "golv", Current, true, true, true, 1, 1, 1, 0},
        {"noiceObjectFalls", "grus", None, true, false, true, 1, 0, 1, 0},
        {"noiceObjectFalls", "golv", Old, true, false, true, 0, 0, 0, 0},
        {"KartongMakeSound", "golv", Both, true, true, true, 1, 2, 1, 1},
        {"PlanksMakesSound", "golv", Old, true, true, true, 0, 0, 0, 0},
        {"objectSoundAndDestroys", "golv", None, true, true, true, 1, 0, 1, 0},
        {"MorvaHear", "Player", Old, true, false, false, 0, 0, 0, 0},
        {"MorvaHear", "Player", Current, true, false, false, 1, 1, 1, 1},
        {"MorvaHear", "golv", None, false, false, false, 0, 0, 0, 0},
        {"klockaTrigger", "Player", None, true, false, false, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " touched by " + c.tag);
        NoiseScene s(c.member);
        if (c.before == Current || c.before == Both) s.place(kNoiseMarker);
        if (c.before == Old || c.before == Both) s.place(kOldNoiseMarker);
        s.touch(c.tag);
        // Morva's fields are checked before any frame runs, so the behaviour has to write them
        // within the touch itself.
        EXPECT_EQ(s.ai.morvaHearObject, c.heard);
        EXPECT_EQ(s.ai.startTimerSearch, !c.heard);
        EXPECT_EQ(s.ai.MorvaSearching, !c.heard);
        EXPECT_EQ(s.ai.resetSafeTimer, !c.resetSafeTimerCleared);
        EXPECT_EQ(s.ai.timerSearch, c.timerSearchCleared ? 0 : 3);
        s.f.run(1.0 / 60);
        EXPECT_EQ(s.named(kNoiseMarker), c.currentAfter);
        EXPECT_EQ(s.named(kOldNoiseMarker), c.oldAfter);
        s.f.run(0.6);
        EXPECT_EQ(s.named(kNoiseMarker), c.currentLater);
        EXPECT_EQ(s.named(kOldNoiseMarker), c.oldLater);
        // With no marker placed beforehand, the one found here was made by the noise, so its tag
        // comes from the behaviour and not from place().
        if (c.heard && c.currentAfter == 1 && c.before == None) {
            EXPECT_EQ(s.f.engine->find(kNoiseMarker)->tag(), "noiseobject");
        }
    }
}

// Two landings 0.2 s apart: the newer marker is the one left standing.
TEST(NoiseFamily, TheNewestMarkerOutlastsTheCleanUp) {
    NoiseScene s("HandObjectFalls");
    s.trigger.transform().setPosition({1, 0, 0});
    s.touch("golv");
    s.f.run(0.2);
    s.trigger.transform().setPosition({4, 0, 2});
    s.touch("golv");
    // This is 0.3 s after the first landing and 0.1 s after the second, early enough that the
    // first marker still stands under its old name.
    s.f.run(0.1);
    EXPECT_EQ(s.named(kNoiseMarker), 1);
    EXPECT_EQ(s.named(kOldNoiseMarker), 1);
    s.f.run(1);
    ASSERT_EQ(s.named(kNoiseMarker), 1);
    EXPECT_EQ(s.named(kOldNoiseMarker), 0);
    // An x of 4 is where the trigger stood at the second landing; 1 would mean the clean-up had
    // taken the wrong marker.
    EXPECT_FLOAT_EQ(s.f.engine->find(kNoiseMarker)->transform().position().x, 4);
}
