/*
 * Checks the stored settings in both directions: values written through StoredSettings are read
 * back by raw key, and raw values are read through StoredSettings. Each test uses a temporary
 * folder named after the process id and clears it before and after, so parallel runs do not share
 * files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/StoredSettings.h"

using namespace morva;

// Players' settings files hold these exact keys and values: renaming a key
// or flipping a meaning would silently reset their choices.
TEST(StoredSettings, WritesTheKeysAndValuesPlayersFilesHold) {
    const auto dir = std::filesystem::path(testing::TempDir()) / ("stored-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    struct Case {
        std::function<void(StoredSettings&)> write;
        const char* key;
        int stored;
    };
    // The music key is inverted: switching music off stores 1, which lets a missing key mean that
    // music plays.
    const Case cases[] = {
        {[](StoredSettings& s) { s.setDifficulty(kDiffPractice); }, "DiffData", 4},
        {[](StoredSettings& s) { s.setExtremeFog(true); }, "fogOnExtreme", 1},
        {[](StoredSettings& s) { s.setFlag(settingKey::kDarker, true); }, "fogOnOff", 1},
        {[](StoredSettings& s) { s.setFlag(settingKey::kExtraLock, true); }, "twoLocksOnOff", 1},
        {[](StoredSettings& s) { s.setNightmare(true); }, "NightMareOnOff", 1},
        {[](StoredSettings& s) { s.setMusicOn(false); }, "musikOnOff", 1},
        {[](StoredSettings& s) { s.setConsentAnswered(); }, "GDPRoption", 1},
        {[](StoredSettings& s) { s.setGraphics(2); }, "graphSettings", 2},
        {[](StoredSettings& s) { s.setLayout(5); }, "randomNR", 5},
        {[](StoredSettings& s) { s.setGameOverScene(3); }, "DiffGOsceneData", 3},
    };
    for (const Case& c : cases) {
        SettingsStore store(dir);
        StoredSettings prefs(store);
        c.write(prefs);
        // A second store on the same folder sees what reached the disk, so a value kept only in
        // memory fails here.
        SettingsStore reread(dir);
        // No row stores -99, so a missing key cannot pass for a stored value.
        EXPECT_EQ(reread.get(c.key, -99), c.stored) << c.key;
    }
    std::filesystem::remove_all(dir);
}

TEST(StoredSettings, ReadsWhatEachStoredValueMeans) {
    const auto dir = std::filesystem::path(testing::TempDir()) / ("stored-settings-read-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    SettingsStore store(dir);
    // Built before the values below are stored and still expected to report them, so it must not
    // cache what it reads.
    const StoredSettings prefs(store);
    EXPECT_TRUE(prefs.musicOn()); // nothing stored: music plays
    EXPECT_EQ(prefs.sensitivity(), 150);
    store.set("slideData", 80);
    store.set("musikOnOff", 1);
    store.set("NightMareOnOff", 2); // only 1 means on
    EXPECT_EQ(prefs.sensitivity(), 80);
    EXPECT_FALSE(prefs.musicOn());
    EXPECT_FALSE(prefs.nightmare());
    std::filesystem::remove_all(dir);
}
