#include <gtest/gtest.h>
#include <unistd.h>

#include "GameFixture.h"
#include "app/start.h"
#include "platform/app/AppServices.h"
#include "platform/store/SettingsStore.h"

using namespace morva;
using namespace morva::test;

// More games opens the build's address; when no browser comes up the player
// is told so on screen for a few seconds instead of being left waiting.
TEST(MoreGames, PlayerIsToldWhenNoBrowserCanBeStarted) {
    struct Case {
        const char* opener;
        bool told;
    };
    for (const Case& c : {Case{"true", false}, Case{"false", true}, Case{"/nonexistent/morva-opener", true}}) {
        GameFixture g;
        g.engine->settings().set("GDPRoption", 1);
        g.engine->loadSceneNow("Menu");
        g.run(2.0);
        auto& app = g.engine->service<AppServices>();
        app.setRecordOnly(false);
        app.setOpener(c.opener);
        auto* menu = g.engine->findObjectOfType<StartMenu>();
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->moreGamesUrl, MORVA_TEST_MORE_GAMES_URL);
        GameObject* note = g.engine->findAny("MenuButtons/Menu/MoreGamesButton/NoBrowserText");
        ASSERT_TRUE(note);
        menu->MoreGames();
        bool shown = false;
        for (int i = 0; i < 120 && !shown; ++i) { // the opener finishes on its own time
            g.run(1.0 / 60);
            shown = note->activeInHierarchy();
            if (!shown) usleep(2000);
        }
        EXPECT_EQ(shown, c.told) << c.opener;
        if (c.told) {
            g.run(menu->noBrowserSeconds + 0.1);
            EXPECT_FALSE(note->activeInHierarchy()) << "the note goes away by itself";
        }
    }
}
