#include <gtest/gtest.h>

#include <functional>

#include "AimFixture.h"
#include "GameFixture.h"
#include "audio/soundEffects.h"
#include "car/checkTheCar.h"
#include "enemy/EnemyAIMorva.h"
#include "flow/startNewDay.h"
#include "interaction/InventoryController.h"
#include "interaction/PickUp.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "weapons/sprayPepper.h"

using namespace morva;
using namespace morva::test;

// What the button, the ring and the label do for each kind of thing in reach.
TEST(PickUpProbe, ControlsFollowTheTagAimedAt) {
    struct Case {
        const char* tag;
        float distance;
        int layer;
        bool taken;
        bool button, ring;
        const char* label; // shown while aimed at, or nullptr
    } cases[] = {
        {"hammer", 2, 0, false, true, true, "hammerText"},
        {"hammer", 4.8f, 0, false, true, true, "hammerText"},
        {"hammer", 5.1f, 0, false, false, false, nullptr}, // out of reach
        {"hammer", 2, 0, true, false, false, nullptr},     // captured: no aiming at all
        {"hammer", 2, 8, false, false, false, nullptr},    // layer 8 is never seen
        {"vas", 2, 0, false, true, true, nullptr},         // an item without a label
        {"arrow", 2, 0, false, true, true, "TranquilizerDartText"},
        {"ammo", 2, 0, false, true, true, "AmmoText"},
        {"bluekabel", 2, 0, false, true, true, nullptr},
        {"fueltankPlace", 2, 0, false, false, true, nullptr}, // only the ring
        {"tavelbitar", 2, 0, false, true, true, nullptr},
        {"Untagged", 2, 0, false, false, false, nullptr},
        {"golv", 2, 0, false, false, false, nullptr},
        {"prisondoorlocked", 2, 0, false, false, false, nullptr},
        {"somethingElse", 2, 0, false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        Aim a;
        a.place(c.tag, c.distance, c.layer);
        a.probe.playerTaken = c.taken;
        a.f.run(2.0 / 60);
        const std::string what = std::string(c.tag) + " at " + std::to_string(c.distance) + ", layer " +
                                 std::to_string(c.layer) + (c.taken ? ", taken" : "");
        EXPECT_EQ(a.on("pickUpButton"), c.button) << what;
        EXPECT_EQ(a.on("mittenRing"), c.ring) << what;
        if (c.label) {
            EXPECT_TRUE(a.on(c.label)) << what;
        }
        EXPECT_FALSE(a.on("hammerText") && (!c.label || std::string(c.label) != "hammerText")) << what;
    }
}

// A layer-8 object between the view and an item neither blocks nor answers.
TEST(PickUpProbe, LayerEightDoesNotBlockTheView) {
    Aim a;
    a.place("Untagged", 1, 8);
    a.place("hammer", 3);
    a.f.run(2.0 / 60);
    EXPECT_TRUE(a.on("hammerText"));
    EXPECT_TRUE(a.on("pickUpButton"));
}

TEST(PickUpProbe, PickingTakesTheItemIntoTheHandAndDropsTheOneHeld) {
    Aim a;
    // A handle, not a reference: the picked item is destroyed by the frame.
    ObjectRef hammer = a.place("hammer", 2).ref();
    a.press();
    EXPECT_TRUE(a.inv.haveHammare);
    EXPECT_TRUE(a.on("hammare"));
    EXPECT_TRUE(a.on("dropObjectButton"));
    EXPECT_FALSE(a.on("hammerText"));
    EXPECT_TRUE(!hammer.valid() || hammer->destroying());
    EXPECT_FALSE(a.probe.pickUp) << "the press is used up";

    a.place("carkey", 2);
    a.press();
    EXPECT_TRUE(a.inv.havecarKey);
    EXPECT_FALSE(a.inv.haveHammare);
    EXPECT_FALSE(a.on("hammare"));
    EXPECT_TRUE(a.on("carKey"));
    EXPECT_TRUE(a.controller.getComponent<checkTheCar>()->playerHaveCarKey);
    GameObject* dropped = a.f.engine->find("newHammare(Clone)");
    ASSERT_NE(dropped, nullptr) << "the hammer went back into the world";
    EXPECT_EQ(dropped->transform().position(), a.inv.dropPoint->transform().position());
}

// What a few items do besides going into the hand.
TEST(PickUpProbe, SomeItemsTellOthersWhenPickedUp) {
    struct Case {
        const char* tag;
        const char* shown; // an object the pick-up shows
        std::function<bool(Aim&)> flag;
    } cases[] = {
        {"teddy", "teddy", [](Aim& a) { return a.probe.Morva->getComponent<EnemyAIMorva>()->playerHaveTeddy; }},
        {"carkey", "carKey", [](Aim& a) { return a.controller.getComponent<checkTheCar>()->playerHaveCarKey; }},
        {"pepperspray", "sprayButton",
         [](Aim& a) { return !a.probe.sprayButton->getComponent<sprayPepper>()->sprayTime; }},
        {"remotecontrol", "useRemoteButton", [](Aim& a) { return a.inv.haveremote; }},
        {"armborst", "ArmborstOladdad", [](Aim& a) { return a.inv.havearmborst && !a.on("Armborstladdad"); }},
        {"melon", "somethingInsideMelonText", [](Aim& a) { return a.probe.haveSeenMelonText; }},
    };
    for (const Case& c : cases) {
        Aim a;
        a.place(c.tag, 2);
        a.press();
        EXPECT_TRUE(a.on(c.shown)) << c.tag;
        EXPECT_TRUE(c.flag(a)) << c.tag;
    }
}

// The drop button's cases: what goes where, and the flags the others read.
TEST(Inventory, DropPutsTheHeldItemDownWithItsExtras) {
    {
        Aim a; // empty hands: nothing appears, the button hides, the timer runs
        a.inv.dropObjectButton->setActive(true);
        const size_t before = a.f.engine->objects().size();
        a.inv.CheckInventory();
        a.f.run(1.0 / 60);
        EXPECT_EQ(a.f.engine->objects().size(), before);
        EXPECT_FALSE(a.on("dropObjectButton"));
        EXPECT_TRUE(a.inv.textTimerOnOff);
    }
    {
        Aim a; // the loaded crossbow comes down with its dart
        a.inv.havearmborst = a.inv.haveArrow = a.inv.armborstArrowOK = true;
        a.inv.CheckInventory();
        EXPECT_NE(a.f.engine->find("newarmborst(Clone)"), nullptr);
        EXPECT_NE(a.f.engine->find("newArrow(Clone)"), nullptr);
        EXPECT_FALSE(a.inv.haveArrow);
        EXPECT_FALSE(a.inv.armborstArrowOK);
    }
    {
        Aim a; // the freeze trap has its own place
        a.inv.dropPointFreezeTrap->transform().setPosition({0, 0.1f, 1.5f});
        a.inv.havefreezeTrap = true;
        a.inv.CheckInventory();
        GameObject* trap = a.f.engine->find("newfreezeTrap(Clone)");
        ASSERT_NE(trap, nullptr);
        EXPECT_EQ(trap->transform().position(), Vec3(0, 0.1f, 1.5f));
    }
    {
        Aim a; // the teddy: Morva no longer smells it on the player
        a.inv.haveteddy = true;
        a.inv.Morva->getComponent<EnemyAIMorva>()->playerHaveTeddy = true;
        a.inv.CheckInventory();
        EXPECT_FALSE(a.inv.Morva->getComponent<EnemyAIMorva>()->playerHaveTeddy);
        EXPECT_FALSE(a.inv.haveteddy);
    }
}

// A wall between the player and the drop point: the item lands on the
// player's side of it.
TEST(Inventory, DroppedItemsStayOnThePlayersSideOfAWall) {
    Aim a;
    GameObject& body = a.f.engine->createObject("Body");
    a.inv.dropPoint->setParent(&body, false);
    a.inv.dropPoint->transform().setLocalPosition({0, 1.3f, 1.1f});
    GameObject& wall = a.f.engine->createObject("Wall");
    wall.transform().setPosition({0, 1.5f, 0.7f});
    wall.addComponent<BoxCollider>().size = {4, 3, 0.2f};
    a.f.run(1.0 / 60);
    a.inv.havebook = true;
    a.inv.CheckInventory();
    GameObject* book = a.f.engine->find("newbook(Clone)");
    ASSERT_NE(book, nullptr);
    EXPECT_LT(book->transform().position().z, 0.6f - 0.3f) << "in front of the wall's near face";
    EXPECT_GE(book->transform().position().z, 0.0f);
}

// Need texts go 3 s after they came on; the controls stay while aimed.
TEST(PickUpProbe, HintDisappearsThreeSecondsAfterItShowed) {
    Aim a;
    a.place("bluekabel", 2);
    a.press();
    EXPECT_TRUE(a.on("NeedAvbitarTongText"));
    a.f.run(2.8);
    EXPECT_TRUE(a.on("NeedAvbitarTongText"));
    a.f.run(0.3);
    EXPECT_FALSE(a.on("NeedAvbitarTongText"));
    EXPECT_TRUE(a.on("pickUpButton"));
    EXPECT_TRUE(a.on("mittenRing"));
}

// Darts load the held crossbow; a second dart pushes the first off to the drop point.
TEST(PickUpProbe, DartsLoadTheCrossbowAndShellsTheShotgun) {
    Aim a;
    a.place("arrow", 2);
    a.press();
    EXPECT_TRUE(a.on("NeedCrossbowText")) << "no crossbow in hand";
    EXPECT_NE(a.f.engine->find("Thingarrow"), nullptr) << "the dart stays";

    a.inv.havearmborst = true;
    a.press();
    EXPECT_TRUE(a.inv.haveArrow);
    EXPECT_TRUE(a.on("Armborstladdad"));
    EXPECT_FALSE(a.on("ArmborstOladdad"));
    a.place("arrow", 2);
    a.press();
    EXPECT_NE(a.f.engine->find("newArrow(Clone)"), nullptr) << "the first dart is not lost";

    Aim b;
    b.inv.haveoldShotgun = true;
    b.place("ammo", 2);
    b.press();
    EXPECT_TRUE(b.probe.oldShotgunLoaded);
    EXPECT_TRUE(b.on("shootButton"));
    b.place("ammo", 2);
    b.press();
    EXPECT_TRUE(b.on("ShotgunLoadedText"));
    EXPECT_NE(b.f.engine->find("Thingammo"), nullptr) << "a second shell stays where it lies";
}
