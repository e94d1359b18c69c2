/*
 * Covers the path from stored keys to the menu's controls and back. Plain mapping functions are
 * tested by themselves, while the difficulty dropdown and the two toggles are built by hand in a
 * small fixture without loading the menu scene. The tests fill the store first, let the components
 * start and read it, then act as a player would and look at both the controls and the stored keys.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "app/DiffEasyTextCheck.h"
#include "app/Difficulty.h"
#include "app/FogOnOff.h"
#include "app/LocksOnOff.h"
#include "app/dropDownOptions.h"
#include "app/graphicsSettings.h"
#include "app/nightmareOnOff.h"
#include "platform/render/Renderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Toggle.h"

using namespace morva;
using namespace morva::test;

TEST(Difficulty, PositionsAndCodesMapBothWays) {
    // The index is the place in the dropdown and the value is the stored code, so the first entry,
    // position 0, is stored as 3.
    const int codes[] = {3, 2, 0, 1, 4}; // Extreme, Hard, Normal, Easy, Practice
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(difficultyCodeForPosition(p), codes[p]);
        EXPECT_EQ(positionForDifficultyCode(codes[p]), p);
    }
    // Unknown input gives -1 in both directions; 5 is the first value past the end.
    for (int bad : {-1, 5, 17}) {
        EXPECT_EQ(difficultyCodeForPosition(bad), -1);
        EXPECT_EQ(positionForDifficultyCode(bad), -1);
    }
}

namespace {

struct Menu : GameFixture {
    Dropdown* dropdown = nullptr;
    Toggle* fog = nullptr;
    Toggle* locks = nullptr;
    dropDownOptions* options = nullptr;

    explicit Menu(const std::function<void(SettingsStore&)>& prefs = {}) {
        // Runs before any component exists, so the components find these values when they start.
        if (prefs) prefs(engine->settings());
        GameObject& dd = engine->createObject("Difficulty");
        // Kept inactive until the toggles and the text check are in place, so the dropdown's
        // behaviours start last.
        dd.setActive(false);
        dropdown = &dd.addComponent<Dropdown>();
        dropdown->options = {"Extreme", "Hard", "Normal", "Easy", "Practice"};
        options = &dd.addComponent<dropDownOptions>();
        options->dropdownOptions = CompRef<Dropdown>(dropdown);
        GameObject& fogObj = engine->createObject("Darker");
        fog = &fogObj.addComponent<Toggle>();
        fogObj.addComponent<FogOnOff>();
        GameObject& lockObj = engine->createObject("ExtraLock");
        locks = &lockObj.addComponent<Toggle>();
        lockObj.addComponent<LocksOnOff>();
        GameObject& texts = engine->createObject("Texts");
        auto& check = texts.addComponent<DiffEasyTextCheck>();
        fillReferences(check);
        check.darkerToggle = CompRef<Toggle>(fog);
        check.extraLockToggle = CompRef<Toggle>(locks);
        dd.setActive(true);
        run(0.05);
    }
    int pref(const char* k) const { return engine->settings().get(k); }
};

} // namespace

TEST(MenuSettings, StoredLevelIsShownAndEveryChoiceStored) {
    struct Case {
        int stored;
        int position;
    };
    // The same table as in the mapping test, read the other way: code 2 (Hard) must show position
    // 1.
    for (Case c : {Case{0, 2}, Case{1, 3}, Case{2, 1}, Case{3, 0}, Case{4, 4}}) {
        Menu m([&](SettingsStore& s) { s.set("DiffData", c.stored); });
        EXPECT_EQ(m.dropdown->value(), c.position) << c.stored;
        EXPECT_EQ(m.pref("fogOnExtreme"), c.stored == 3 ? 1 : 0);
        EXPECT_EQ(m.options->extremeModeOn, c.stored == 3);
        EXPECT_EQ(m.options->practiseModeOn, c.stored == 4);
    }
    Menu odd([](SettingsStore& s) { s.set("DiffData", 5); });
    EXPECT_EQ(odd.pref("DiffData"), 5) << "a value outside the table is left alone";
    EXPECT_FALSE(odd.options->normalModeOn || odd.options->extremeModeOn);
}

// Follows the darker toggle through a change to Extreme and back. Its stored 0 must survive while
// the toggle is forced on, because that value is what Hard shows again afterwards.
TEST(MenuSettings, ExtremeForcesTheTogglesWithoutWritingThem) {
    Menu m([](SettingsStore& s) {
        s.set("fogOnOff", 0);
        s.set("twoLocksOnOff", 1);
    });
    EXPECT_FALSE(m.fog->isOn());
    EXPECT_TRUE(m.locks->isOn());
    m.dropdown->choose(0); // Extreme, as a player picks it
    m.run(0.05);
    EXPECT_EQ(m.pref("DiffData"), 3);
    EXPECT_TRUE(m.fog->isOn());
    EXPECT_TRUE(m.locks->isOn());
    EXPECT_FALSE(m.fog->interactable);
    EXPECT_FALSE(m.fog->click()) << "greyed out";
    EXPECT_EQ(m.pref("fogOnOff"), 0) << "Extreme never writes the darker key";
    m.dropdown->choose(1); // Hard
    m.run(0.05);
    EXPECT_EQ(m.pref("fogOnExtreme"), 0);
    EXPECT_TRUE(m.fog->interactable);
    EXPECT_FALSE(m.fog->isOn()) << "the stored value shows again";
    EXPECT_TRUE(m.locks->isOn());
    EXPECT_EQ(m.pref("twoLocksOnOff"), 1);
    // Once Extreme is left, a click is accepted again and does reach the store, taking the key
    // from 0 to 1.
    EXPECT_TRUE(m.fog->click());
    EXPECT_EQ(m.pref("fogOnOff"), 1);
}

TEST(MenuSettings, QualityMappingBothWays) {
    for (int stored : {0, 1, 2}) EXPECT_EQ(storedForQualityLevel(qualityLevelForStored(stored)), stored);
    // Stored values and quality levels are not the same numbers: 0 and 1 trade places, 2 stays,
    // and 3 has no level and gives -1.
    EXPECT_EQ(qualityLevelForStored(0), 1);
    EXPECT_EQ(qualityLevelForStored(1), 0);
    EXPECT_EQ(qualityLevelForStored(2), 2);
    EXPECT_EQ(qualityLevelForStored(3), -1);
}
