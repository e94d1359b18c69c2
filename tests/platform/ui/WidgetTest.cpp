/*
 * Drives buttons, toggles and a dropdown by direct calls and checks what they report as well as
 * the state they end in. Toggles and the dropdown have two routes in: one acts as the user and can
 * be refused, the other is for code and sets the value even when the widget is not interactable.
 * Listeners append to a log or a list of values, so a check on it covers the number and order of
 * calls. Blocks inside a test build on each other: the state one leaves is where the next begins,
 * with the log cleared in between.
 */
#include "UiTestSupport.h"

#include "platform/ui/Dropdown.h"
#include "platform/ui/Toggle.h"

namespace morva::test {
namespace {

struct WidgetTest : UiTest {
    GameObject& canvas = pixelCanvas();
    // Listeners write here by reference. Each test gets its own fixture, so it starts empty.
    std::vector<std::string> log;
};

TEST_F(WidgetTest, ButtonClickRunsListenersOnlyWhenUsable) {
    Button& b = widgetAt(canvas, "PlayButton", {0, 0, 100, 40});
    // Owner of the first listener only. Destroying it later must remove that one and leave the two
    // that have no owner.
    PointerLog& owner = e.createObject("Menu").addComponent<PointerLog>();
    b.onClick.addListener([&] { log.push_back("first"); }, &owner);
    b.onClick.addListener([&] { throw std::runtime_error("broken listener"); });
    b.onClick.addListener([&] { log.push_back("third"); });

    const size_t failuresBefore = e.failureCount();
    EXPECT_TRUE(b.click());
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"})); // a failing one stops only itself
    EXPECT_EQ(e.failureCount(), failuresBefore + 1);

    struct Case {
        const char* what;
        bool interactable, active, enabled, clicks;
    };
    // Each flag is switched off alone. The usable row comes last, so it also shows that the button
    // recovers, and it leaves the button clickable for the check after the loop.
    for (const Case& c : std::vector<Case>{{"greyed out", false, true, true, false},
                                           {"hidden", true, false, true, false},
                                           {"switched off", true, true, false, false},
                                           {"usable", true, true, true, true}}) {
        SCOPED_TRACE(c.what);
        log.clear();
        b.interactable = c.interactable;
        b.gameObject().setActive(c.active);
        b.setEnabled(c.enabled);
        EXPECT_EQ(b.click(), c.clicks);
        // Two of the three listeners log; the one that throws adds nothing.
        EXPECT_EQ(log.size(), c.clicks ? 2u : 0u);
    }

    // A listener whose owner is gone is dropped, not called.
    e.destroy(owner);
    frame();
    log.clear();
    EXPECT_TRUE(b.click());
    EXPECT_EQ(log, std::vector<std::string>{"third"});
    // The throwing listener has no owner and still counts: 3 - 1 = 2.
    EXPECT_EQ(b.onClick.listenerCount(), 2u);
}

TEST_F(WidgetTest, ToggleNotifiesOnChangeOnlyAndKeepsItsGroupSingle) {
    ToggleGroup& group = e.createObject("Group").addComponent<ToggleGroup>();
    Toggle& a = widgetAt<Toggle>(canvas, "A", {0, 0, 50, 50});
    Toggle& b = widgetAt<Toggle>(canvas, "B", {60, 0, 50, 50});
    Toggle& alone = widgetAt<Toggle>(canvas, "Alone", {120, 0, 50, 50});
    for (Toggle* t : {&a, &b, &alone})
        t->onValueChanged.addListener(
            [&, t](bool on) { log.push_back(t->gameObject().name() + (on ? " on" : " off")); });
    a.setGroup(&group);
    b.setGroup(&group);

    alone.setIsOn(true);
    alone.setIsOn(true);               // no change, no call
    alone.setIsOnWithoutNotify(false); // silent
    EXPECT_FALSE(alone.isOn());
    EXPECT_EQ(log, std::vector<std::string>{"Alone on"});

    log.clear();
    a.setIsOn(true);
    b.setIsOn(true); // the group switches A off first, then B reports
    EXPECT_EQ(log, (std::vector<std::string>{"A on", "A off", "B on"}));
    EXPECT_FALSE(a.isOn());
    EXPECT_EQ(group.activeToggles(), std::vector<Toggle*>{&b});

    // The user cannot switch off the group's last one, unless the group allows it.
    log.clear();
    // click() returns true although the group keeps B on, while setOn(false) returns false. The
    // result of click() is therefore no proof of a change.
    EXPECT_TRUE(b.click());
    EXPECT_TRUE(b.isOn());
    EXPECT_FALSE(b.setOn(false));
    EXPECT_TRUE(log.empty());
    group.allowSwitchOff = true;
    EXPECT_TRUE(b.setOn(false));
    EXPECT_FALSE(group.anyTogglesOn());

    // Not interactable: the user's switch is refused, code still sets it.
    log.clear();
    alone.interactable = false;
    EXPECT_FALSE(alone.setOn(true));
    EXPECT_FALSE(alone.click());
    EXPECT_FALSE(alone.isOn());
    alone.setIsOn(true);
    EXPECT_EQ(log, std::vector<std::string>{"Alone on"});
}

TEST_F(WidgetTest, DropdownSetValueNotifiesWhenChangedAndChooseActsAsTheUser) {
    Dropdown& d = widgetAt<Dropdown>(canvas, "Difficulty", {0, 400, 200, 40});
    d.options = {"Extreme", "Hard", "Normal", "Easy", "Practice"};
    std::vector<int> values;
    d.onValueChanged.addListener([&](int v) { values.push_back(v); });

    d.setValue(2);
    d.setValue(2);
    d.setValueWithoutNotify(0);
    d.setValue(9);  // kept inside the list: the last entry
    d.setValue(-3); // and the first
    EXPECT_EQ(values, (std::vector<int>{2, 4, 0}));
    EXPECT_EQ(d.value(), 0);
    EXPECT_EQ(d.captionText(), "Extreme");

    values.clear();
    // An index outside 0..4 is refused here, where setValue() moves it to the nearest end. The
    // result says whether the choice was accepted, so repeating 3 is true without a second
    // notification.
    EXPECT_TRUE(d.choose(3));
    EXPECT_TRUE(d.choose(3)); // choosing the shown entry again changes nothing
    EXPECT_FALSE(d.choose(5));
    EXPECT_FALSE(d.choose(-1));
    d.interactable = false;
    // 1 is a valid index, so only the interactable flag can cause this refusal.
    EXPECT_FALSE(d.choose(1));
    EXPECT_EQ(values, std::vector<int>{3});
    EXPECT_EQ(d.value(), 3);
}

} // namespace
} // namespace morva::test
