// The end of the day shuts the house behind the black screen: every open
// door rests closed by the morning, listed in the day controller or not, and
// without the burst of slams a player waking in bed would hear. A door shut
// by hand during the day still sounds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flow/resetDay.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"
#include "runner/Game.h"
#include "world/DoorWatcher.h"

using namespace morva;

namespace {

void run(Engine& e, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) e.frame(1.0f / 60);
}

// Door sounds started since `from` by the sources on these doors.
int doorSoundsSince(Engine& e, double from, const std::vector<std::string>& doors) {
    int n = 0;
    for (const PlayedSound& p : e.service<AudioSystem>().recentOneShots())
        for (const std::string& d : doors)
            if (p.time >= from && p.source.find(d) != std::string::npos) ++n;
    return n;
}

} // namespace

TEST(DoorDayEnd, TheHouseShutsQuietlyOvernight) {
    const auto dir = std::filesystem::temp_directory_path() / ("morva-doordayend-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        EngineOptions eo;
        eo.seed = 5;
        Engine e(eo);
        e.assets() = Assets::standard("/proc/self/exe");
        e.setSettings(std::make_unique<SettingsStore>(dir));
        addGameServices(e, true);
        e.loadSceneNow("Scene");
        run(e, 22);
        // One the day controller lists, two it does not, on both floors, and a cupboard.
        const std::vector<std::string> doors = {"DoorRoom1", "DoorLivingKitchen", "DoorCellarStore", "Kyl"};
        const std::vector<std::string> opens = {"InnerdoorOpen_d2", "InnerdoorOpen_d2", "InnerdoorOpen_d2", "KylOpen"};
        for (size_t i = 0; i < doors.size(); ++i)
            ASSERT_TRUE(e.findAny("HouseMovables/" + doors[i])->requireComponent<Animation>().play(opens[i]));
        run(e, 1.5);
        for (const std::string& d : doors)
            ASSERT_TRUE(e.findAny("HouseMovables/" + d)->requireComponent<DoorWatcher>().DoorOpen) << d;

        const double night = e.time().time;
        e.findObjectOfType<resetDay>()->resetDays();
        run(e, 1.5);
        for (const std::string& d : doors) {
            GameObject* g = e.findAny("HouseMovables/" + d);
            EXPECT_FALSE(g->requireComponent<DoorWatcher>().DoorOpen) << d;
            EXPECT_EQ(g->tag(), g->requireComponent<DoorWatcher>().kind().closedTag) << d;
        }
        EXPECT_EQ(doorSoundsSince(e, night, doors), 0);

        // By day the same door opens and shuts with its sounds.
        auto& anim = e.findAny("HouseMovables/DoorLivingKitchen")->requireComponent<Animation>();
        const double day = e.time().time;
        anim.play("InnerdoorOpen_d2");
        run(e, 1.5);
        anim.play("InnerdoorClose_d2");
        run(e, 1.5);
        EXPECT_EQ(doorSoundsSince(e, day, {"DoorLivingKitchen"}), 2);
    }
    std::filesystem::remove_all(dir);
}
