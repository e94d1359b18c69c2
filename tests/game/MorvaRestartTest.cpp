// How long Morva stays down after a knock-out, by difficulty and by kind of
// knock-out; Practice keeps whatever the countdown held.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "flow/morvaRestart.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"

using namespace morva;

TEST(MorvaRestart, TheCountdownFollowsTheDifficulty) {
    struct Row {
        int diff;
        float shortOne, longOne;
    };
    const Row rows[] = {{0, 30, 60}, {1, 90, 120}, {2, 0, 30}, {3, 0, 15}, {4, 7, 7}, {9, 7, 7}};
    for (const Row& r : rows) {
        SCOPED_TRACE("DiffData " + std::to_string(r.diff));
        test::GameFixture f;
        f.engine->settings().set("DiffData", r.diff);
        auto& restart = f.engine->createObject("GameController").addComponent<morvaRestart>();
        restart.timerCount = 7;
        restart.setTime();
        EXPECT_EQ(restart.timerCount, r.shortOne);
        restart.timerCount = 7;
        restart.setTime2();
        EXPECT_EQ(restart.timerCount, r.longOne);
    }
}
