/*
 * Checks what a press of the use button does to the object in view, mostly from a table of
 * targets. UseAim extends the Aim fixture with the components and sound files that the actions
 * touch. A case places a tagged target, sets a have-flag in the inventory, calls press() and reads
 * the result from tags, active objects, playing clips, recent sounds and behaviour flags. The
 * later tests take targets whose result also depends on order, on earlier state or on trying
 * without the item.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AimFixture.h"
#include "creatures/CrowControl.h"
#include "creatures/spiderControll.h"
#include "platform/anim/ClipData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "world/CheckExitDoor.h"
#include "world/giljotinTrigger.h"
#include "world/openDoors.h"
#include "world/playerVevar.h"
#include "world/skruvplatta.h"

using namespace morva;
using namespace morva::test;

namespace {

// The sounds of the use actions, one file each as in the house.
const std::pair<const char*, const char*> kClips[] = {
    {"klippKabel", "sounds/cable_cut.wav"},
    {"taBortPlanka", "sounds/plank_remove.wav"},
    {"doorLocked", "sounds/door_locked_rattle.wav"},
    {"safeDoordoorLocked", "sounds/safe_door_locked.wav"},
    {"safeDoorOpen", "sounds/safe_door_open.wav"},
    {"vapenDoorOpen", "sounds/cupboard_open.wav"},
    {"hitCam", "sounds/camera_break.wav"},
    {"placeBattery", "sounds/battery_place.wav"},
    {"placebrunnsvev", "sounds/cog_place.wav"},
    {"placeMelon", "sounds/melon_place.wav"},
    {"drarIspak", "sounds/item_place.wav"},
    {"meatPlate", "sounds/meat_plate.wav"},
    {"vind2Dooropen", "sounds/door_unlock_open.wav"},
    {"vind2Lockopen", "sounds/lock_click.wav"},
    {"skruva", "sounds/screwdriver.wav"},
    {"fillSeed", "sounds/seed_pour.wav"},
};

// The probe with the behaviours its targets carry, each object away from
// the line of sight.
struct UseAim : Aim {
    // Aim is constructed first, so the constructor body can already use probe, controller and
    // view. The callback receives the name of a probe field and the object made for it, and adds
    // components by that name.
    UseAim()
        : Aim([](const std::string& field, GameObject& o) {
              o.transform().setPosition({0, -50, 0});
              o.addComponent<Animation>();
              // Keeps the sources silent at start, so that a sound found later comes from an
              // action.
              o.addComponent<AudioSource>().setPlayOnAwake(false);
              if (field == "skruvPlatta") o.addComponent<skruvplatta>();
              if (field == "skruvPlattaOutside") o.addComponent<skruvplattaOutside>();
              if (field == "giljotin") o.addComponent<giljotinTrigger>();
              if (field == "brunnsvevsHolder") o.addComponent<playerVevar>();
              if (field == "spider") o.addComponent<spiderControll>();
              if (field == "crow") o.addComponent<CrowControl>();
              // The tests need this behaviour for its garageportLock field, not for what it does
              // by itself, so it stays disabled.
              if (field == "doorRayHolder") o.addComponent<openDoors>().setEnabled(false);
              // Starts disabled because the test with the locked-in player expects to find it
              // still disabled after the press.
              if (field == "galler") o.addComponent<BoxCollider>().setEnabled(false);
              if (field == "LampaDoor1" || field == "LampaDoor2") o.addComponent<MeshRenderer>();
              // Starts held in place, so that letting it drop shows as isKinematic turning false.
              if (field == "Bom") o.addComponent<RigidBody>().isKinematic = true;
          }) {
        // The exit door's controller, with its message the probe's own.
        auto& door = controller.addComponent<CheckExitDoor>();
        // Disabled for the same reason as the door rays: the rows read flags such as lampa1ok that
        // the use actions set on it.
        door.setEnabled(false);
        door.CantopenDoorYetText = probe.CantopenDoorYetText;
        door.seeHolder = view.ref();
        // kClips holds field names as text, so the values are written through the type's field
        // table. The file names are all different, which is what lets heard() tell one sound from
        // another.
        for (const auto& [field, file] : kClips) probe.type()->field(field)->set(probe, Value(std::string(file)));
        probe.MorvaStartPos->transform().setPosition({7, -50, 3});
    }

    // Dereferences the search result at once, so the name must belong to an existing object. The
    // probe's objects go by their field names.
    GameObject& obj(const std::string& name) const { return *f.engine->findAny(name); }
    // A clip of that name on the object, which shows it and lets it play.
    void giveClip(GameObject& o, const std::string& name) {
        auto clip = std::make_shared<AnimationClipData>();
        clip->name = name;
        // Two seconds is long enough for the clip to be still playing when the test looks right
        // after the press.
        clip->length = 2;
        // Reuses the Animation that is already there, so clips given earlier are kept; adds one to
        // an object that has none.
        auto* anim = o.getComponent<Animation>();
        if (!anim) anim = &o.addComponent<Animation>();
        anim->addClip(clip);
        o.setActive(true);
    }
    // Takes the file name from the probe's clip field and looks for it among the recent one-shots.
    // Sounds from before the press would match too, which is why the table test clears the list
    // first.
    bool heard(const char* clipField) const {
        const std::string file = probe.type()->field(clipField)->get(probe).as<std::string>();
        for (const PlayedSound& s : f.engine->service<AudioSystem>().recentOneShots())
            if (s.clip == file) return true;
        return false;
    }
    // "Holder.field": the behaviour of that class on the game controller, or
    // the one on the probe's object of that name that has the field.
    bool flag(const std::string& holderField) const {
        // Splits at the dot: "giljotin.meloninPlace" gives the holder "giljotin" and the field
        // "meloninPlace".
        const size_t dot = holderField.find('.');
        const std::string holder = holderField.substr(0, dot), field = holderField.substr(dot + 1);
        Component* c = controller.getComponent(holder);
        // Objects are searched only if the controller has no behaviour of that class, so the
        // controller wins when a name could mean both. If several components of the object have
        // the field, the last one is used.
        if (GameObject* o = c ? nullptr : f.engine->findAny(holder))
            for (const auto& comp : o->components())
                if (comp->type()->field(field)) c = comp.get();
        // An unknown holder reads as false, so a misspelled name fails the row where its flag is
        // expected to be set.
        if (!c) return false;
        const Value v = c->type()->field(field)->get(*c);
        // A float field counts as set when it is above 0; other fields are read as bool.
        return v.is<float>() ? v.as<float>() > 0 : v.as<bool>();
    }
};

// One target of the house. Its flag is "Holder.field": a behaviour of the
// game controller by class, or the behaviour on the probe's object of that name.
struct Row {
    // Also the tag the target is placed with, and the tag it must still have after a try with the
    // wrong item.
    const char* tag;
    const char* item;     // the inventory's have-flag it needs; nullptr: none
    const char* needText; // shown for 3 s without it
    const char* clip;     // the probe's sound for the action, or nullptr
    const char* after;    // the target's tag afterwards; "" for gone
    // When false, the have-flag stays set and the hand model stays visible, as with the hammer
    // used on "planka".
    bool usedUp;          // the item leaves the hand for good
    // Must read true after the right item and false after the wrong one.
    std::vector<const char*> flags;
    // The shown objects must be active after the action. The hidden ones are switched on before
    // the press, so that their going away can be seen.
    std::vector<const char*> shown, hidden;
    std::vector<std::pair<const char*, const char*>> plays; // object ("" the target), clip
    std::vector<const char*> falls;                         // objects ("" the target) let go to drop
};

// Built on the first call and returned by reference afterwards, so callers share one table.
// Members left out at the end of a row are empty lists, so a row is written out just as far as its
// last effect.
const std::vector<Row>& rows() {
    // An empty name in plays or falls means the target itself: "hanglock" with {"", "Bom"} drops
    // both the lock and Bom. The last two rows expect no effect at all with the right item; they
    // check that the tag and the item stay and that the need text is not shown.
    static const std::vector<Row> table = {
        {"bluekabel",
         "haveAvbitare",
         "NeedAvbitarTongText",
         "klippKabel",
         "",
         false,
         {"CheckExitDoor.lampa1ok"},
         {"avklipptKabel"}},
        {"bluekabelcellar",
         "haveAvbitare",
         "NeedAvbitarTongText",
         "klippKabel",
         "",
         false,
         {"CheckExitDoor.lampa2ok"},
         {"avklipptKabelCellar"}},
        {"planka",
         "haveHammare",
         "NeedhammerText",
         "taBortPlanka",
         "Untagged",
         false,
         {"CheckExitDoor.planka1Bort"},
         {},
         {},
         {},
         {""}},
        {"exitdoor", "haveexitKey", "NeedHusnyckelText", nullptr, "exitdoor", false, {}, {"CantopenDoorYetText"}},
        {"hanglock",
         "havehanglockKey",
         "NeedhangLockKeyText",
         "klippKabel",
         "Untagged",
         false,
         {"CheckExitDoor.hangLockBort"},
         {},
         {},
         {},
         {"", "Bom"}},
        {"dpadlock",
         "havepadlockCode",
         "NeedpadlockCodeText",
         "klippKabel",
         "Untagged",
         false,
         {"CheckExitDoor.DpadlockBort"},
         {},
         {},
         {{"DdoorLock", "DlockAnim"}},
         {""}},
        {"batteryholder",
         "havebattery",
         "NeedbatteryText",
         "placeBattery",
         "Untagged",
         true,
         {"CheckExitDoor.batteryLockOk"},
         {"batteryOnPlace"},
         {},
         {{"", "BatteryLockOpen"}, {"batterySpak", "BattSpakOK"}}},
        {"spak",
         nullptr,
         nullptr,
         "drarIspak",
         "Untagged",
         false,
         {"CheckExitDoor.extremeLockOk"},
         {"extremeLockOff"},
         {"extremeLockOn"},
         {{"", "Spak"}}},
        {"bluekabelvind",
         "haveAvbitare",
         "NeedAvbitarTongText",
         "klippKabel",
         "",
         false,
         {},
         {"avklipptKabelVind"},
         {"fanCollider"}},
        {"plankavind", "haveHammare", "NeedhammerText", "taBortPlanka", "plankawalk", false, {}, {}, {}, {}, {""}},
        {"hanglockgarage",
         "havehanglockKey",
         "NeedhangLockKeyText",
         "klippKabel",
         "Untagged",
         false,
         {"doorRayHolder.garageportLock"},
         {},
         {},
         {},
         {""}},
        {"phpadlock",
         "haveplayhouseKey",
         "NeedplayhouseKeyText",
         "klippKabel",
         "Untagged",
         false,
         {},
         {},
         {},
         {},
         {""}},
        {"safedoor",
         "havesafeKey",
         "NeedsafeKeyText",
         "safeDoorOpen",
         "Untagged",
         false,
         {},
         {},
         {},
         {{"", "safeDoorOpen"}}},
        {"vapenskopdoor",
         "haveweaponKey",
         "NeedweaponKeyText",
         "vapenDoorOpen",
         "Untagged",
         false,
         {},
         {},
         {},
         {{"", "VapenDoorOpen"}}},
        {"screw1",
         "havescrewdriver",
         "NeedscrewdriverText",
         nullptr,
         "Untagged",
         false,
         {"skruvPlatta.skruv1"},
         {},
         {},
         {{"", "Screw1Open"}}},
        {"screw2",
         "havescrewdriver",
         "NeedscrewdriverText",
         nullptr,
         "Untagged",
         false,
         {"skruvPlatta.skruv2"},
         {},
         {},
         {{"", "Screw2Open"}}},
        {"screwout1",
         "havescrewdriver",
         "NeedscrewdriverText",
         nullptr,
         "Untagged",
         false,
         {"skruvPlattaOutside.skruv1"},
         {},
         {},
         {{"", "ELscrew"}}},
        {"screwout2",
         "havescrewdriver",
         "NeedscrewdriverText",
         nullptr,
         "Untagged",
         false,
         {"skruvPlattaOutside.skruv2"},
         {},
         {},
         {{"", "ELscrew"}}},
        {"screwout3",
         "havescrewdriver",
         "NeedscrewdriverText",
         nullptr,
         "Untagged",
         false,
         {"skruvPlattaOutside.skruv3"},
         {},
         {},
         {{"", "ELscrew"}}},
        {"screwout4",
         "havescrewdriver",
         "NeedscrewdriverText",
         nullptr,
         "Untagged",
         false,
         {"skruvPlattaOutside.skruv4"},
         {},
         {},
         {{"", "ELscrew"}}},
        {"camera",
         "haveHammare",
         "NeedhammerText",
         "hitCam",
         "Untagged",
         false,
         {},
         {"kameraBroken"},
         {"kamera", "kameraSeeTrigger", "gallerColliders"}},
        {"giljocutarea",
         "havemelon",
         "cutThingsHereText",
         "placeMelon",
         "giljocutarea",
         true,
         {"giljotin.meloninPlace"},
         {"melonInPlace"},
         {"giljoCutArea"}},
        {"stortkugg",
         "havekugg1",
         "SomethingMissingHereText",
         "placebrunnsvev",
         "stortkugg",
         true,
         {},
         {"kugg1inPlace"}},
        {"brunn",
         "havebrunnsvev",
         "NeedWinchhandleText",
         "placebrunnsvev",
         "brunn",
         true,
         {"brunnsvevsHolder.vevInPlace"},
         {"brunnsvevInPlace"},
         {"pickUpButton"}},
        {"topplocksskruv", "havewrench", "NeedWrenchText", "skruva", "", false, {"checkTheCar.topplocksskruvar"}},
        {"topplockPlace",
         "havetopplock",
         "NeedEnginePartText",
         "drarIspak",
         "",
         true,
         {"checkTheCar.topplockOK"},
         {"topplockInPlace"}},
        {"carbatteryPlace",
         "havecarbattery",
         "NeedCarBatteryText",
         "drarIspak",
         "",
         true,
         {"checkTheCar.batteryOK"},
         {"carbatteryInPlace"}},
        {"sparkplugPlace",
         "havesparkplug",
         "NeedSparkPlugText",
         "drarIspak",
         "Untagged",
         true,
         {"checkTheCar.sparkplugOK"},
         {"sparkPlugInPlace"},
         {"sparkPlugCable"}},
        {"platevind",
         "havemeat",
         "emptyPlateText",
         "meatPlate",
         "",
         true,
         {"spider.foodTime"},
         {"meatOnPlate"},
         {"spiderTrigger"}},
        {"vind2lock",
         "havespecialkey",
         "NeedSpecialKeyText",
         nullptr,
         "Untagged",
         true,
         {},
         {"specialkeyInPlace"},
         {},
         {{"specialkeyLock", "vind2LockOpen"}, {"specialkeyDoor", "vind2DoorOpen"}}},
        {"bookplace",
         "havebook",
         "MaybePutSomethingHereText",
         nullptr,
         "Untagged",
         true,
         {"startNewDay.velaskaMomAppeard"},
         {"bookInPlace"},
         {},
         {{"secretWall", "fakeWallMove"}}},
        {"birdseedplate", "havebirdSeed", "emptyBowlText", "fillSeed", "Untagged", false, {"crow.CrowStartEat"}},
        {"remoteLock", "haveremote", "NeedRemoteControlText", nullptr, "remoteLock", false},
        {"fueltankPlace", "havegascan", "NeedGasolineText", nullptr, "fueltankPlace", false},
    };
    return table;
}

// The hand model of a have-flag: "havemelon" holds "melon", "haveAvbitare" "avbitare".
std::string handOf(const std::string& flag) {
    // Drops the four letters of "have", so the flag has to begin with them and have at least one
    // letter after them.
    std::string hand = flag.substr(4);
    // Changes just the first letter, so "havebirdSeed" gives "birdSeed" with its capital S kept.
    // The cast is needed because tolower is undefined for negative char values.
    hand[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(hand[0])));
    return hand;
}

} // namespace

// Every target: with the right item the action runs once (what it shows,
// hides, plays, drops and the flags the house reads), with another item in
// hand the target's need text shows for 3 s and nothing else happens.
TEST(UseTargets, RightItemActsWrongItemShowsTheNeedText) {
    for (const Row& r : rows()) {
        SCOPED_TRACE(r.tag);
        {
            // Each half of a row builds its own scene, so no flag, sound or open text carries over
            // from the one before.
            UseAim a;
            GameObject& hit = a.place(r.tag, 2);
            hit.addComponent<Animation>();
            // Held in place before the press, so the falls check sees a change and not the start
            // state.
            hit.addComponent<RigidBody>().isKinematic = true;
            // The clips have to be on the objects before the press, or there would be nothing for
            // the action to play.
            for (const auto& [who, clip] : r.plays) a.giveClip(*who ? a.obj(who) : hit, clip);
            // This cable stops a fan, so the fan is set spinning first and the probe's KabelVind
            // is pointed at the placed target, which has to be the object that is cut.
            if (std::string(r.tag) == "bluekabelvind") {
                a.giveClip(a.obj("fan"), "FanSpinn");
                a.obj("fan").getComponent<Animation>()->play("FanSpinn");
                a.probe.KabelVind = hit.ref();
                a.obj("fanCollider").setActive(true);
            }
            for (const char* name : r.hidden) a.obj(name).setActive(true);
            a.obj("spider").setActive(true);
            // The press may destroy the target. This reference can be asked whether the object
            // still exists, which the plain hit cannot.
            ObjectRef target = hit.ref();
            if (r.item) a.inv.type()->field(r.item)->set(a.inv, Value(true));
            const std::string hand = r.item ? handOf(r.item) : "";
            // The hand model must be visible beforehand, or its disappearance after a used-up item
            // would prove nothing.
            if (r.item) a.obj(hand).setActive(true);
            // Placed right before the press, so that heard() finds just the sounds of this action.
            a.f.engine->service<AudioSystem>().clearRecentSounds();
            a.press();

            // An object can be marked for destruction and still be reachable, so both an invalid
            // reference and a marked object count as gone.
            const bool gone = !target.valid() || target->destroying();
            // An empty after string means that the target must be gone; otherwise it is the tag
            // expected on the surviving target.
            if (*r.after) {
                if (gone) {
                    ADD_FAILURE() << "the target was destroyed";
                    // Goes on to the next row, since the checks below would read a destroyed
                    // object. A fatal assertion would end the test for the remaining rows as well.
                    continue;
                }
                EXPECT_EQ(target->tag(), r.after);
            } else {
                EXPECT_TRUE(gone) << "the target is used up";
            }
            if (r.clip) {
                EXPECT_TRUE(a.heard(r.clip)) << r.clip;
            }
            for (const char* fl : r.flags) EXPECT_TRUE(a.flag(fl)) << fl;
            for (const char* name : r.shown) EXPECT_TRUE(a.on(name)) << name;
            for (const char* name : r.hidden) EXPECT_FALSE(a.on(name)) << name;
            for (const auto& [who, clip] : r.plays)
                EXPECT_TRUE((*who ? a.obj(who) : *target).getComponent<Animation>()->isPlaying(clip)) << clip;
            for (const char* who : r.falls)
                EXPECT_FALSE((*who ? a.obj(who) : *target).getComponent<RigidBody>()->isKinematic) << who;
            if (r.item) {
                // Read back by name, like the flag was set, because the table knows the item only
                // as text.
                const bool stillHeld = a.inv.type()->field(r.item)->get(a.inv).as<bool>();
                EXPECT_EQ(stillHeld, !r.usedUp) << "the item";
                EXPECT_EQ(a.on(hand.c_str()), !r.usedUp) << hand;
            }
            if (r.needText) {
                EXPECT_FALSE(a.on(r.needText));
            }
            // The request must be cleared by the press itself, or the next target in view could be
            // used without a new press.
            EXPECT_FALSE(a.probe.pickUp) << "the press does not linger";
            EXPECT_FALSE(a.probe.playSound);
        }
        // Without a required item there is no wrong one to try; this applies to "spak".
        if (!r.item) continue;
        {
            UseAim a;
            GameObject& hit = a.place(r.tag, 2);
            hit.addComponent<RigidBody>().isKinematic = true;
            // No row asks for havevas, so it is the wrong item for each of them. It must also
            // still be there after the press.
            a.inv.havevas = true; // something, but not what it needs
            ObjectRef target = hit.ref();
            a.press();
            EXPECT_TRUE(a.on(r.needText));
            if (!target.valid() || target->destroying()) {
                ADD_FAILURE() << "the target was destroyed";
                continue;
            }
            EXPECT_EQ(target->tag(), r.tag) << "nothing happened to it";
            // Using hit is allowed here because the check above has shown that the target still
            // exists.
            EXPECT_TRUE(hit.getComponent<RigidBody>()->isKinematic);
            for (const char* fl : r.flags) EXPECT_FALSE(a.flag(fl)) << fl;
            EXPECT_TRUE(a.inv.havevas);
            // The two runs enclose the 3 s limit: the text is still there at 2.9 s and gone at 3.1
            // s.
            a.f.run(2.9);
            EXPECT_TRUE(a.on(r.needText)) << "still within 3 s";
            a.f.run(0.2);
            EXPECT_FALSE(a.on(r.needText)) << "gone after 3 s";
        }
    }
}

// The playhouse hatch opens on the second cog, whichever came first.
TEST(UseTargets, BothCogsInEitherOrderOpenTheHatch) {
    for (const bool firstCog1 : {true, false}) {
        SCOPED_TRACE(firstCog1 ? "cog 1 first" : "cog 2 first");
        UseAim a;
        GameObject& mount = a.place("stortkugg", 2);
        // Given before the first press, so that the clip not playing after one cog means the hatch
        // stayed shut and not that the clip was absent.
        a.giveClip(*a.probe.playHouseLucka, "openToyLock");
        a.inv.type()->field(firstCog1 ? "havekugg1" : "havekugg2")->set(a.inv, Value(true));
        a.press();
        EXPECT_EQ(mount.tag(), "stortkugg") << "one cog does not open it";
        EXPECT_FALSE(a.probe.playHouseLucka->getComponent<Animation>()->isPlaying("openToyLock"));
        EXPECT_TRUE(a.on(firstCog1 ? "kugg1inPlace" : "kugg2inPlace"));
        // The first cog has been used up by now, so the inventory holds just the other one and the
        // second press has to place it.
        a.inv.type()->field(firstCog1 ? "havekugg2" : "havekugg1")->set(a.inv, Value(true));
        a.press();
        EXPECT_TRUE(a.probe.kugg1OK && a.probe.kugg2OK);
        EXPECT_TRUE(a.probe.playHouseLucka->getComponent<Animation>()->isPlaying("openToyLock"));
        // The mount keeps its tag until both cogs are in, because losing it earlier would stop the
        // second press from finding it.
        EXPECT_EQ(mount.tag(), "Untagged");
        EXPECT_FALSE(a.inv.havekugg1 || a.inv.havekugg2);
    }
}

// The shelf moving sends Morva back to her start, unless a weapon holds her.
TEST(UseTargets, TheBookSendsMorvaBackUnlessAWeaponHoldsHer) {
    struct Case {
        const char* held; // her reaction flag set, or nullptr
        bool movedBack;
    } cases[] = {{nullptr, true}, {"freeze", false}, {"hitByArrow", false}, {"hitByPepper", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held ? c.held : "free");
        UseAim a;
        a.place("bookplace", 2);
        auto& ai = *a.probe.Morva->getComponent<EnemyAIMorva>();
        // The reaction flag is set by name, so one loop covers the three weapons and the free
        // case.
        if (c.held) ai.type()->field(c.held)->set(ai, Value(true));
        // Away from MorvaStartPos at 7, -50, 3, so equal positions after the press mean that she
        // was moved.
        a.probe.Morva->transform().setPosition({20, -50, 20});
        a.inv.havebook = true;
        a.press();
        const Vec3 at = a.probe.Morva->transform().position();
        // Compares the outcome with the expectation, so it fails both when she stays although free
        // and when she moves although held.
        EXPECT_EQ(at == a.probe.MorvaStartPos->transform().position(), c.movedBack);
        EXPECT_TRUE(a.probe.Morva->activeSelf());
        // The book still triggers its event when a weapon keeps Morva where she is.
        EXPECT_TRUE(a.controller.getComponent<startNewDay>()->velaskaMomAppeard);
    }
}

// Targets no item serves, or where the item is used elsewhere.
TEST(UseTargets, LockMotorAlwaysAsksAndTheRemoteLockLetsThePressGo) {
    UseAim a;
    a.inv.haveremote = true;
    GameObject& motor = a.place("lockmotor", 2);
    a.press();
    EXPECT_TRUE(a.on("NeedFindSwitchText")) << "whatever is held";
    // The motor has to leave the view before the next target is placed at the same distance, or
    // the press could hit it again.
    a.f.engine->destroy(motor);
    // One frame lets the destruction take effect.
    a.f.run(1.0 / 60);
    a.place("remoteLock", 2);
    a.press();
    EXPECT_FALSE(a.on("NeedRemoteControlText"));
    EXPECT_FALSE(a.probe.pickUp) << "the request does not linger";
    EXPECT_TRUE(a.inv.haveremote);
}

// Breaking the camera while locked in the cell leaves the grating as it is.
TEST(UseTargets, TheCameraBrokenFromTheCellLeavesTheGrating) {
    UseAim a;
    a.place("camera", 2);
    // The "camera" row hides the trigger and the grating colliders with this flag unset; with it
    // set, they have to stay.
    a.probe.playerInPrison = true;
    // Both are switched on first, so that finding them active afterwards means that the press left
    // them alone.
    a.probe.kameraSeeTrigger->setActive(true);
    a.probe.gallerColliders->setActive(true);
    a.inv.haveHammare = true;
    a.press();
    EXPECT_TRUE(a.on("kameraBroken"));
    EXPECT_TRUE(a.on("kameraSeeTrigger"));
    EXPECT_TRUE(a.on("gallerColliders"));
    EXPECT_FALSE(a.probe.galler->getComponent<BoxCollider>()->enabled());
}

// The screws go a moment after they were turned out; the plate falls once
// the last is out.
TEST(UseTargets, ThePlateFallsWhenItsLastScrewIsOut) {
    UseAim a;
    auto& plate = *a.probe.skruvPlatta->getComponent<skruvplatta>();
    // The plate gets its body here because the fixture adds none to it, and it starts held in
    // place so that the fall can be seen.
    a.probe.skruvPlatta->addComponent<RigidBody>().isKinematic = true;
    a.probe.skruvPlatta->setActive(true);
    GameObject& screw1 = a.place("screw1", 2);
    screw1.addComponent<Animation>();
    // The plate removes the screws it refers to, so it is given the very object that the first
    // press turns.
    plate.Screw1 = screw1.ref();
    // A separate object from the "screw2" target placed later. The press reports to the plate
    // through its skruv2 flag, so the plate can fall although the object hit is not the one it
    // refers to.
    plate.Screw2 = a.f.engine->createObject("Screw2").ref();
    a.inv.havescrewdriver = true;
    a.press();
    EXPECT_TRUE(plate.Screw1.valid()) << "it turns first";
    a.f.run(1.0);
    // As with the table's targets, a screw marked for destruction counts as gone.
    EXPECT_FALSE(plate.Screw1.valid() && !plate.Screw1->destroying());
    EXPECT_TRUE(a.probe.skruvPlatta->getComponent<RigidBody>()->isKinematic) << "one screw still holds it";
    a.place("screw2", 2).addComponent<Animation>();
    a.press();
    // Leaves time for the second screw to be removed and for the plate to react to it.
    a.f.run(1.2);
    EXPECT_TRUE(plate.skruvBorta);
    EXPECT_FALSE(a.probe.skruvPlatta->getComponent<RigidBody>()->isKinematic);
}

// The two planks over the exit door: the first swings down on a nail, the
// second comes off altogether; both count.
TEST(UseTargets, ThePlanksOverTheExitDoorComeOffOneAfterTheOther) {
    UseAim a;
    a.inv.haveHammare = true;
    auto& door = *a.controller.getComponent<CheckExitDoor>();
    GameObject* planks[2];
    // Taken by reference, so that the loop fills the array itself.
    for (GameObject*& plank : planks) {
        plank = &a.place("planka", 2);
        plank->addComponent<RigidBody>().isKinematic = true;
        // The joint is the nail: the first plank must keep it unbroken, the second must lose it.
        plank->addComponent<HingeJoint>();
    }
    a.press();
    EXPECT_TRUE(door.planka1Bort);
    EXPECT_FALSE(door.planka2Bort);
    // Both planks are placed alike, so the press may take either one. The one whose tag has
    // changed is the first, and the other is expected on the second press.
    GameObject* first = planks[0]->tag() == "Untagged" ? planks[0] : planks[1];
    GameObject* second = first == planks[0] ? planks[1] : planks[0];
    EXPECT_FALSE(first->getComponent<RigidBody>()->isKinematic);
    EXPECT_FALSE(first->getComponent<HingeJoint>()->isBroken()) << "it hangs on its nail";
    first->setActive(false); // out of the way of the view
    a.press();
    EXPECT_TRUE(door.planka2Bort);
    EXPECT_EQ(second->tag(), "Untagged");
    EXPECT_FALSE(second->getComponent<RigidBody>()->isKinematic);
    // A broken joint may have been removed or may remain marked as broken; both mean that the
    // plank is loose.
    const HingeJoint* nail = second->getComponent<HingeJoint>();
    EXPECT_TRUE(!nail || nail->isBroken()) << "its nail gave way";
}

// Besides the need text, some locks answer a try without their item.
TEST(UseTargets, SomeLocksAnswerATryWithoutTheItem) {
    struct Case {
        const char* tag;
        // A nullptr here, or in the animation fields, means that the lock does not answer in that
        // way and the check is skipped: the battery holder moves its lever and has no sound to
        // look for.
        const char* clip;                 // heard
        const char *animated, *animation; // played
    } cases[] = {
        {"exitdoor", "doorLocked", nullptr, nullptr},
        {"safedoor", "safeDoordoorLocked", nullptr, nullptr},
        {"vapenskopdoor", "safeDoordoorLocked", nullptr, nullptr},
        {"batteryholder", nullptr, "batterySpak", "BattSpakNotOK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Nothing is put into the inventory, so each press is a try with empty hands.
        UseAim a;
        a.place(c.tag, 2);
        // The refusal clip sits on another object than the target: "batteryholder" plays
        // BattSpakNotOK on batterySpak.
        if (c.animated) a.giveClip(a.obj(c.animated), c.animation);
        a.press();
        if (c.clip) {
            EXPECT_TRUE(a.heard(c.clip));
        }
        if (c.animated) {
            EXPECT_TRUE(a.obj(c.animated).getComponent<Animation>()->isPlaying(c.animation));
        }
    }
}
