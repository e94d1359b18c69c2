// The exit door's locks: which ones each difficulty and the extra-lock option
// hang on the door, and that the door opens only once each of them is undone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"
#include "world/CheckExitDoor.h"

using namespace morva;

namespace {

using Lock = bool CheckExitDoor::*;
// Ties each flag's name to its member, so the tests can set flags in a loop and name the one that
// failed. The names must match those in the lists of needed locks, which are compared as text.
const std::vector<std::pair<const char*, Lock>> kLocks = {
    {"lampa1ok", &CheckExitDoor::lampa1ok},           {"lampa2ok", &CheckExitDoor::lampa2ok},
    {"planka1Bort", &CheckExitDoor::planka1Bort},     {"planka2Bort", &CheckExitDoor::planka2Bort},
    {"hangLockBort", &CheckExitDoor::hangLockBort},   {"extraLockPlaced", &CheckExitDoor::extraLockPlaced},
    {"DpadlockBort", &CheckExitDoor::DpadlockBort},   {"batteryLockOk", &CheckExitDoor::batteryLockOk},
    {"extremeLockOk", &CheckExitDoor::extremeLockOk},
};

// One case: the difficulty and the extra-lock option go in, the locks seen on the door and the
// flags needed to open it come out. A flag missing from the needed list is held false while the
// door is expected to open.
struct Row {
    int diff;
    bool twoLocks;
    bool code, battery, lever; // the extra locks shown on the door
    std::vector<std::string> needed;
};

// The five locks that every row needs, whatever the difficulty or option.
const std::vector<std::string> kBase = {"lampa1ok", "lampa2ok", "planka1Bort", "planka2Bort", "hangLockBort"};
// All nine, needed whenever the option is on, and at difficulty 3 even without it.
const std::vector<std::string> kAll = {"lampa1ok",        "lampa2ok",     "planka1Bort",   "planka2Bort",  "hangLockBort",
                                       "extraLockPlaced", "DpadlockBort", "batteryLockOk", "extremeLockOk"};
// Takes the list by value, so the shared base stays as it is: the base with two names added gives
// a new list of seven.
std::vector<std::string> plus(std::vector<std::string> v, std::initializer_list<const char*> more) {
    v.insert(v.end(), more.begin(), more.end());
    return v;
}

} // namespace

TEST(ExitDoor, EachDifficultyHangsItsLocksAndOpensOnlyWhenAllAreUndone) {
    // The columns go together: the code lock brings extraLockPlaced and DpadlockBort, the battery
    // lock batteryLockOk, and the lever extremeLockOk.
    const std::vector<Row> rows = {
        {1, false, false, false, false, kBase},
        {1, true, true, true, true, kAll},
        {0, false, true, false, false, plus(kBase, {"extraLockPlaced", "DpadlockBort"})},
        {0, true, true, true, true, kAll},
        {2, false, true, true, false, plus(kBase, {"extraLockPlaced", "DpadlockBort", "batteryLockOk"})},
        {2, true, true, true, true, kAll},
        {3, false, true, true, true, kAll},
        {3, true, true, true, true, kAll},
        {4, false, true, false, false, plus(kBase, {"extraLockPlaced", "DpadlockBort"})},
        {4, true, true, true, true, kAll},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("DiffData " + std::to_string(row.diff) + (row.twoLocks ? ", extra lock on" : ", extra lock off"));
        // A new engine for each row, so no lock or setting carries over from the row before.
        test::GameFixture f;
        // The settings are in place before the door's component is added and the first frame runs,
        // so its set-up finds this row's values.
        f.engine->settings().set("DiffData", row.diff);
        f.engine->settings().set("twoLocksOnOff", row.twoLocks ? 1 : 0);
        f.engine->settings().set("randomNR", 3);
        GameObject& holder = f.engine->createObject("GameController");
        auto& door = holder.addComponent<CheckExitDoor>();
        f.fillReferences(door);
        // Hidden beforehand, so whatever is active after the run was shown by the game and not
        // left on by the fixture. The references must be filled by then, as they are followed
        // here.
        for (ObjectRef* o : {&door.extraLock, &door.extraLockHard, &door.extraLockExtreme, &door.padlockCodePL4,
                             &door.battery4, &door.MorvaBone})
            (*o)->setActive(false);
        f.run(0.1);
        EXPECT_EQ(door.extraLock->activeSelf(), row.code);
        EXPECT_EQ(door.extraLockHard->activeSelf(), row.battery);
        EXPECT_EQ(door.extraLockExtreme->activeSelf(), row.lever);
        // Layout 3 lays the code note and the battery out at their fourth places.
        EXPECT_EQ(door.padlockCodePL4->activeSelf(), row.code);
        EXPECT_EQ(door.battery4->activeSelf(), row.battery);
        EXPECT_EQ(door.extraLockPlaced, row.code);

        // What the game placed is part of the state; the rest is the player's doing.
        auto isNeeded = [&](const std::string& n) {
            return std::find(row.needed.begin(), row.needed.end(), n) != row.needed.end();
        };
        // Flags that are not needed are set to false, so the door opening also proves that it does
        // not ask for them. At difficulty 1 without the option, five are true and three false.
        for (const auto& [name, lock] : kLocks)
            if (std::string(name) != "extraLockPlaced") door.*lock = isNeeded(name);
        EXPECT_TRUE(door.locksUndone(row.diff, row.twoLocks));
        // Shuts one needed lock at a time with the others undone, so each must hold the door by
        // itself: five checks for the base list, eight for the full one.
        for (const auto& [name, lock] : kLocks) {
            if (!isNeeded(name) || std::string(name) == "extraLockPlaced") continue;
            door.*lock = false;
            EXPECT_FALSE(door.locksUndone(row.diff, row.twoLocks)) << name << " still shut";
            // Undone again before the next lock is tried, or a later refusal could come from this
            // one.
            door.*lock = true;
        }
    }
}

TEST(ExitDoor, AnUnknownDifficultyNeverOpens) {
    CheckExitDoor door;
    // With every flag true, no lock is left to explain a refusal, so it must come from the
    // difficulty. The values 5 and -1 lie just outside the 0 to 4 of the rows above.
    for (const auto& [name, lock] : kLocks) door.*lock = true;
    EXPECT_FALSE(door.locksUndone(5, true));
    EXPECT_FALSE(door.locksUndone(-1, false));
}
