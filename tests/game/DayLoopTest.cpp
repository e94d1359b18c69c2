// Ten captures in a row, each followed by the end-of-day reset and a new
// morning: nothing the day makes may pile up over the days.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "enemy/EnemyAIMorva.h"
#include "flow/endDay.h"
#include "flow/playerCaught.h"
#include "flow/startNewDay.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SettingsStore.h"
#include "runner/Game.h"
#include "world/DoorWatcher.h"

using namespace morva;

namespace {

struct Counts {
    size_t clones = 0, sequences = 0, morvasSequences = 0, bodies = 0, sounds = 0, objects = 0;
    bool operator==(const Counts&) const = default;
};

Counts count(Engine& e) {
    Counts c;
    for (const GameObject* o : e.objects())
        if (!o->destroying() && o->name().find("(Clone)") != std::string::npos) ++c.clones;
    c.objects = e.objects().size();
    // Morva's own timers (the tidy-up 15 s after she sets out, the trap after
    // a search) may be running at the count or not; they are counted apart and
    // must stay few.
    if (GameObject* m = e.find("Morva"))
        if (auto* her = m->getComponent<EnemyAIMorva>()) c.morvasSequences = her->runningSequences();
    // A door shutting itself behind her at the count ends by itself.
    size_t doorsClosing = 0;
    for (const GameObject* o : e.objects())
        if (auto* door = o->getComponent<DoorWatcher>()) doorsClosing += door->runningSequences();
    c.sequences = e.scheduler().runningCount() - c.morvasSequences - doorsClosing;
    c.bodies = e.service<PhysicsWorld>().bodyCount();
    c.sounds = e.service<AudioSystem>().sounds().size();
    return c;
}

void run(Engine& e, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) e.frame(1.0f / 60);
}

} // namespace

TEST(DayLoop, TenCapturesInARowLeaveNothingBehind) {
    const auto dir = std::filesystem::temp_directory_path() / ("morva-dayloop-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        EngineOptions eo;
        eo.seed = 5;
        Engine e(eo);
        e.assets() = Assets::standard("/proc/self/exe");
        e.setSettings(std::make_unique<SettingsStore>(dir));
        addGameServices(e, true);
        e.loadSceneNow("Scene");
        run(e, 25);
        auto& days = e.find("GameController")->requireComponent<startNewDay>();
        // What the days must keep: a painting piece hung back, the stored choices.
        days.tavelbit2 = true;
        e.settings().set("DiffData", 2);
        Counts second;
        for (int day = 1; day <= 10; ++day) {
            // A trap she sprang today, for the clean-up to take away.
            GameObject& trap = e.instantiate("Teddy", {0, -50, 0}, Quat(1, 0, 0, 0));
            trap.setName("BearTrap(Clone)");
            trap.setTag("BearTrapActivated");
            // And one she set today and nobody stepped in.
            auto& her = e.find("Morva")->requireComponent<EnemyAIMorva>();
            her.startSequence(her.dropBearTrap());
            run(e, 12);
            ASSERT_NE(e.find("BearTrap(Clone)"), nullptr) << "day " << day;
            // Every capture starts a full day again, however many came before.
            days.daysCounter = 1;
            auto& caught = e.find("Player")->requireComponent<playerCaught>();
            caught.startFOV = true;
            caught.morvaTakePlayer = true;
            run(e, 36);
            ASSERT_EQ(days.daysCounter, 2) << "day " << day;
            ASSERT_TRUE(e.find("Player") && e.find("Player")->activeInHierarchy()) << "day " << day;
            EXPECT_FALSE(e.find("GameController")->requireComponent<endDay>().enDayStart);
            EXPECT_TRUE(days.tavelbit2) << "day " << day;
            EXPECT_EQ(e.settings().get("DiffData"), 2) << "day " << day;
            const Counts now = count(e);
            EXPECT_EQ(now.clones, 0u) << "day " << day;
            if (day == 2) second = now;
            if (day > 2) {
                EXPECT_EQ(now.sequences, second.sequences) << "day " << day;
                EXPECT_LE(now.morvasSequences, 3u) << "day " << day;
                EXPECT_EQ(now.bodies, second.bodies) << "day " << day;
                // Morva walks the house through its doors: a footfall of hers may be
                // playing at the count or not; a leak would grow by one a day.
                EXPECT_LE(now.sounds, second.sounds + 2) << "day " << day;
                EXPECT_EQ(now.objects, second.objects) << "day " << day;
            }
        }
    }
    std::filesystem::remove_all(dir);
}

// Ten days on which Morva is knocked out before the capture: her bodies fade
// and go, her notices hide again, and nothing of them piles up.
TEST(DayLoop, TenKnockOutsAndCapturesLeaveNothingBehind) {
    const auto dir = std::filesystem::temp_directory_path() / ("morva-dayloop-ko-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        EngineOptions eo;
        eo.seed = 6;
        Engine e(eo);
        e.assets() = Assets::standard("/proc/self/exe");
        e.setSettings(std::make_unique<SettingsStore>(dir));
        addGameServices(e, true);
        e.settings().set("DiffData", 0);
        e.loadSceneNow("Scene");
        run(e, 25);
        auto& days = e.find("GameController")->requireComponent<startNewDay>();
        GameObject* morva = e.find("Morva");
        auto& her = morva->requireComponent<EnemyAIMorva>();
        // The four knock-outs in turn, and the sauna's.
        void (EnemyAIMorva::*hits[])() = {&EnemyAIMorva::dartHit, &EnemyAIMorva::shotHit, &EnemyAIMorva::carHit,
                                          &EnemyAIMorva::freezeTrapHit};
        Counts second;
        for (int day = 1; day <= 10; ++day) {
            days.daysCounter = 1;
            (her.*hits[day % 4])();
            run(e, 20);
            ASSERT_FALSE(morva->activeInHierarchy()) << "day " << day;
            ASSERT_EQ(count(e).clones, 0u) << "her body must be gone after its fade, day " << day;
            // Her comeback, as the game controller brings her back.
            her.noArrow();
            morva->setActive(true);
            auto& caught = e.find("Player")->requireComponent<playerCaught>();
            caught.startFOV = true;
            caught.morvaTakePlayer = true;
            run(e, 36);
            ASSERT_EQ(days.daysCounter, 2) << "day " << day;
            EXPECT_EQ(morva->tag(), "morva") << "day " << day;
            const Counts now = count(e);
            EXPECT_EQ(now.clones, 0u) << "day " << day;
            if (day == 2) second = now;
            if (day > 2) {
                // A door she opened on her walk may be shutting itself at the
                // count (the back door relocks); a leak would grow by one a day.
                EXPECT_LE(now.sequences, second.sequences + 2) << "day " << day;
                EXPECT_LE(now.morvasSequences, 3u) << "day " << day;
                EXPECT_EQ(now.bodies, second.bodies) << "day " << day;
                EXPECT_LE(now.sounds, second.sounds + 2) << "day " << day;
                EXPECT_EQ(now.objects, second.objects) << "day " << day;
            }
        }
    }
    std::filesystem::remove_all(dir);
}
