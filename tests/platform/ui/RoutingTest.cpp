/*
 * Follows input from the Input service through UiService to the widget that should act on it.
 * Fingers, the pointer and mapped keys are fed in between frames, and a frame then delivers them,
 * so most checks come after one or two calls of frame(). A press belongs to the widget it began on
 * until it is lifted or cancelled. Direct calls such as ui.press and Dropdown::show are covered as
 * well, along with the open list of a dropdown and the sharing of touches with a TouchPad.
 */
#include "UiTestSupport.h"

#include "platform/input/TouchPad.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Toggle.h"

namespace morva::test {
namespace {

struct RoutingTest : UiTest {
    // Created through the engine in the base class, which is built first. The canvas is owned by
    // the engine; this is only a reference.
    GameObject& canvas = pixelCanvas();
    int clicks = 0;
    Button& button(const std::string& name, const PixelRect& r) {
        Button& b = widgetAt(canvas, name, r);
        // Buttons made here share one counter, so a test that must tell two of them apart needs
        // its own listener on one.
        b.onClick.addListener([this] { ++clicks; });
        return b;
    }
};

TEST_F(RoutingTest, TapClicksAndPressReleaseMustStayOnTheSameWidget) {
    Button& a = button("A", {0, 0, 100, 100});
    button("B", {200, 0, 100, 100});
    PointerLog& log = a.gameObject().addComponent<PointerLog>();

    tap({50, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"down 0", "up 0"}));

    // Down on A, up over B: A hears down and up, nobody clicks.
    log.events.clear();
    in.fingerDown(0, {50, 50});
    // This frame delivers the press. The move and the lift below then arrive together in the next
    // one.
    frame();
    EXPECT_TRUE(a.isPressed());
    in.fingerMove(0, {250, 50});
    in.fingerUp(0);
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(a.isPressed());
    // The up goes to the widget that took the down, not to the one under the finger, so a
    // hold-to-act button can rely on hearing its release.
    EXPECT_EQ(log.events, (std::vector<std::string>{"down 0", "up 0"}));

    // Slid off and back on again before lifting: still a click.
    in.fingerDown(0, {50, 50});
    frame();
    in.fingerMove(0, {250, 50});
    // A whole frame passes with the finger over B, and A must still keep its claim on it.
    frame();
    in.fingerMove(0, {60, 60});
    in.fingerUp(0);
    frame();
    EXPECT_EQ(clicks, 2);

    // A cancelled touch never clicks.
    in.fingerDown(0, {50, 50});
    frame();
    // Ends the touch without a normal lift. The finger is still over A, so position alone must not
    // decide that it was a click.
    in.releaseAll();
    frame();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(a.isPressed());
}

TEST_F(RoutingTest, GreyedButtonIgnoresTouchesAndIsDrawnGreyed) {
    Button& b = button("Greyed", {0, 0, 100, 100});
    PointerLog& log = b.gameObject().addComponent<PointerLog>();
    // A greyed button keeps the notification from other handlers on its object too, so the log
    // stays empty.
    b.interactable = false;
    tap({50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.events.empty());
    ASSERT_EQ(ui.drawList().items.size(), 1u);
    EXPECT_EQ(ui.drawList().items[0].color, b.disabledColor);
    b.interactable = true;
    tap({50, 50});
    EXPECT_EQ(clicks, 1);
    // The tap's second frame has delivered the lift, so the colour is back at rest.
    EXPECT_EQ(ui.drawList().items[0].color, b.normalColor);
}

TEST_F(RoutingTest, TwoFingersPressTwoButtonsIndependently) {
    button("Left", {0, 0, 100, 100});
    Button& right = button("Right", {200, 0, 100, 100});
    in.fingerDown(0, {50, 50});
    in.fingerDown(1, {250, 50});
    frame();
    // The finger that went down last is lifted first. Presses are kept by finger, so Right clicks
    // now while Left stays held until finger 0 goes up.
    in.fingerUp(1);
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(right.isPressed());
    in.fingerUp(0);
    frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(RoutingTest, ToggleAndDropdownAnswerTaps) {
    Toggle& t = widgetAt<Toggle>(canvas, "Music", {0, 0, 50, 50});
    std::vector<bool> toggled;
    t.onValueChanged.addListener([&](bool on) { toggled.push_back(on); });
    tap({10, 10});
    // Each tap needs its own down and up, and the listener hears the new state after each: on,
    // then off.
    tap({10, 10});
    EXPECT_EQ(toggled, (std::vector<bool>{true, false}));

    Dropdown& d = widgetAt<Dropdown>(canvas, "Quality", {400, 400, 200, 40});
    d.options = {"Low", "Medium", "High"};
    std::vector<int> chosen;
    d.onValueChanged.addListener([&](int v) { chosen.push_back(v); });
    Button& under = button("Under", {400, 300, 200, 40}); // lies under the open list's 2nd entry

    frame();
    // The field shows its choice and an arrow towards where its list opens.
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"Low", "\u2193"}));
    tap({500, 420});
    ASSERT_TRUE(d.isExpanded());
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"Low", "\u2193", "Low", "Medium", "High"}));
    // Rows hang below the field at its own height of 40, counted from 0. With the field's bottom
    // at 400, row 0 starts at 360, row 1 at 320 and row 2 at 280.
    EXPECT_EQ(ui.dropdownItemRect(d, 2), (PixelRect{400, 280, 200, 40}));

    tap({500, 290}); // "High", over the button
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_FALSE(d.isExpanded());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"High", "\u2193"}));

    // Tapping outside the open list closes it and reaches nothing else.
    tap({500, 420});
    ASSERT_TRUE(d.isExpanded());
    tap({10, 700});
    EXPECT_FALSE(d.isExpanded());
    // This point lies in Under, which covers y 300 to 340, and also where row 2 was, 280 to 320.
    // The click shows that a closed list no longer covers what is beneath it.
    tap({500, 310});
    EXPECT_EQ(clicks, 1); // with the list closed the button works again
    EXPECT_EQ(chosen, std::vector<int>{2});
    (void)under;
}

TEST_F(RoutingTest, DropdownListOpensAboveWhenThereIsNoRoomBelow) {
    Dropdown& d = widgetAt<Dropdown>(canvas, "Low", {0, 20, 100, 40});
    d.options = {"a", "b"};
    d.show();
    // Two rows need 80 pixels and only 20 are free below the field. The list stands on the field's
    // top at 60 and still reads downwards, so the first row is the upper one, at 100.
    EXPECT_EQ(ui.dropdownItemRect(d, 0), (PixelRect{0, 100, 100, 40}));
    EXPECT_EQ(ui.dropdownItemRect(d, 1), (PixelRect{0, 60, 100, 40}));
    // Hiding the object closes its list, so it would not come back open when shown again.
    d.gameObject().setActive(false);
    EXPECT_FALSE(d.isExpanded());
}

// Wherever the field sits, its open list lies wholly on the screen.
TEST_F(RoutingTest, DropdownListStaysInsideTheScreen) {
    e.setScreenSize(400, 300);
    struct Case {
        PixelRect field;
        int entries;
        PixelRect first, last;
    };
    // In the third case six rows need 240 pixels but only 130 are free on either side, so the list
    // is pushed to y 0 to 240 and its first row starts at 200. Its field reaches x 450 on a 400
    // wide screen, so the list moves left to 300.
    for (const Case& c : {
             Case{{10, 200, 100, 40}, 4, {10, 160, 100, 40}, {10, 40, 100, 40}}, // room below
             Case{{10, 40, 100, 40}, 4, {10, 200, 100, 40}, {10, 80, 100, 40}},  // room above only
             Case{
                 {350, 130, 100, 40}, 6, {300, 200, 100, 40}, {300, 0, 100, 40}}, // fits neither side: pushed on screen
             Case{{-30, 250, 100, 40}, 8, {0, 260, 100, 40}, {}}, // longer than the screen: from its top
         }) {
        Dropdown& d = widgetAt<Dropdown>(canvas, "List", c.field);
        d.options.assign(static_cast<size_t>(c.entries), "x");
        d.show();
        const PixelRect first = ui.dropdownItemRect(d, 0), last = ui.dropdownItemRect(d, c.entries - 1);
        EXPECT_GE(first.x, 0);
        EXPECT_LE(first.x + first.width, 400);
        EXPECT_LE(first.y + first.height, 300);
        EXPECT_EQ(first, c.first);
        // Eight rows take 320 pixels of a 300 high screen, so the last one cannot fit. There only
        // the start is checked: the first row touches the top at 260 to 300.
        if (float(c.entries) * 40 <= 300) {
            EXPECT_EQ(last, c.last);
        }
        // The frame completes the removal, so the open list is gone before the next case.
        e.destroy(d.gameObject());
        frame();
    }
}

TEST_F(RoutingTest, TappingAToggleLabelTogglesIt) {
    Toggle& t = widgetAt<Toggle>(canvas, "Music", {0, 0, 40, 40});
    GameObject& label = e.createObject("Label", &t.gameObject());
    UiRect& r = label.addComponent<UiRect>();
    // Both x anchors sit on the toggle's right edge at 40, so the label covers x 50 to 240 at the
    // toggle's full height. It lies outside the toggle's own rectangle, and a touch on it is
    // passed up to the parent.
    r.anchorMin = {1, 0};
    r.anchorMax = {1, 1};
    r.offsetMin = {10, 0};
    r.offsetMax = {200, 0};
    label.addComponent<Text>().text = "Music";
    tap({120, 20});
    EXPECT_TRUE(t.isOn());
    tap({120, 20});
    EXPECT_FALSE(t.isOn());
    tap({300, 20}); // past the label: nothing
    EXPECT_FALSE(t.isOn());
}

// Buttons answer the mouse before a click: lighter under the pointer,
// darker while held; texture buttons that say they are buttons alike.
TEST_F(RoutingTest, ButtonsShowHoverAndPressed) {
    Button& b = button("Play", {0, 0, 100, 100});
    GameObject& texObj = e.createObject("Quit");
    ScreenTexture& tex = texObj.addComponent<ScreenTexture>();
    tex.pixelInset = {200, 0, 100, 50};
    tex.interactive = true;
    auto colours = [&] {
        // Each call runs a frame first, so it also delivers the input given just before it.
        frame();
        Color button{}, texture{};
        // Tells the two apart by position: Play starts at x 0 and Quit at x 200.
        for (const UiDrawItem& i : ui.drawList().items) (i.min.x < 150 ? button : texture) = i.color;
        return std::pair{button, texture};
    };
    const auto [restB, restT] = colours();
    EXPECT_EQ(restB, b.normalColor);
    in.pointerMove({50, 50});
    EXPECT_EQ(colours().first, b.highlightedColor);
    EXPECT_EQ(colours().second, restT) << "the pointer is not over the texture";
    in.pointerMove({250, 25});
    EXPECT_GT(colours().second.r, restT.r);
    EXPECT_EQ(colours().first, b.normalColor);
    // The pointer still rests on the texture, so the held look must win over the hover look.
    in.fingerDown(1, {250, 25});
    EXPECT_LT(colours().second.r, restT.r);
    in.fingerUp(1);
    in.fingerDown(2, {50, 50});
    EXPECT_EQ(colours().first, b.pressedColor);
    in.fingerUp(2);
    in.releaseAll(); // the window lost the pointer
    EXPECT_EQ(colours().first, b.normalColor);
}

TEST_F(RoutingTest, MappedKeyPressesCanvasButtonLikeAFinger) {
    Button& pick = button("PickUpButton", {0, 0, 100, 100});
    PointerLog& log = pick.gameObject().addComponent<PointerLog>();
    // Nothing is bound in this test, so it relies on the default key map sending this key to a
    // button named PickUpButton.
    in.key("e", true);
    frame();
    EXPECT_TRUE(pick.isPressed());
    EXPECT_EQ(log.events.size(), 1u);
    EXPECT_EQ(clicks, 0);
    frame(); // held: nothing more
    in.key("e", false);
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.events.size(), 2u);

    // A quick press between two frames is a tap over two frames.
    in.key("e", true);
    in.key("e", false);
    frame();
    frame();
    EXPECT_EQ(clicks, 2);

    // Greyed or hidden buttons are not pressed by their key.
    pick.interactable = false;
    in.key("e", true);
    in.key("e", false);
    frame();
    frame();
    pick.interactable = true;
    // Interactable again but hidden, so each of the two conditions is tried alone, and the count
    // stays at 2 for both.
    pick.gameObject().setActive(false);
    in.key("e", true);
    in.key("e", false);
    frame();
    frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(RoutingTest, KeyPressesTheFirstUsableButtonBoundToIt) {
    // The default binding is cleared first, because bindings are tried in the order they were made
    // and it would come before UseButton.
    in.keyMap().unbindButtons("e");
    in.keyMap().bindButton("e", "UseButton");
    in.keyMap().bindButton("e", "PickUpButton");
    Button& use = button("UseButton", {0, 0, 100, 100});
    int pickClicks = 0;
    widgetAt(canvas, "PickUpButton", {200, 0, 100, 100}).onClick.addListener([&] { ++pickClicks; });
    use.gameObject().setActive(false);
    in.key("e", true);
    in.key("e", false);
    frame();
    frame();
    EXPECT_EQ(pickClicks, 1);
    // Back in play, UseButton takes the key alone: it is bound first, and PickUpButton gets no
    // second click.
    use.gameObject().setActive(true);
    in.key("e", true);
    in.key("e", false);
    frame();
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pickClicks, 1);
}

TEST_F(RoutingTest, MappedKeyTapsATextureButtonWithAVirtualFinger) {
    GameObject& jump = e.createObject("JumpButton");
    ScreenTexture& tex = jump.addComponent<ScreenTexture>();
    tex.pixelInset = {1000, 100, 80, 60};
    TextureButtonProbe& probe = jump.addComponent<TextureButtonProbe>();
    in.key("space", true);
    in.key("space", false);
    // Enough frames for the virtual finger to go down, come up and be dropped again. It taps the
    // middle of the texture, 1000 + 40 and 100 + 30, and must leave no touch behind.
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(probe.began, 1);
    EXPECT_EQ(probe.endedOver, 1);
    EXPECT_EQ(probe.lastPosition, Vec2(1040, 130));
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(RoutingTest, PressByNameForScripts) {
    button("PlayButton", {0, 0, 100, 100});
    // A canvas button clicks inside the call, with no frame needed. The texture button below is
    // tapped through a touch, so its probe sees the end only after two frames.
    EXPECT_TRUE(ui.press("PlayButton"));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui.press("NoSuchButton"));

    GameObject& quit = e.createObject("QuitApp");
    quit.addComponent<ScreenTexture>().pixelInset = {10, 600, 50, 50};
    TextureButtonProbe& probe = quit.addComponent<TextureButtonProbe>();
    EXPECT_TRUE(ui.press(quit));
    frame();
    frame();
    EXPECT_EQ(probe.endedOver, 1);
    quit.setActive(false);
    // The return value says whether the press was accepted: false for an unknown name as well as
    // for a hidden object.
    EXPECT_FALSE(ui.press(quit));
}

TEST_F(RoutingTest, TouchesOnWidgetsAreNotTakenByTouchPads) {
    TouchPad& pad = e.createObject("LookPad").addComponent<TouchPad>();
    button("JumpButton", {1100, 100, 100, 100});
    in.fingerDown(0, {1150, 150});
    frame();
    // x 1200 is just past the button's right edge. A touch that began on a widget stays away from
    // the pad even after sliding off.
    in.fingerMove(0, {1200, 150});
    frame();
    EXPECT_FALSE(pad.isFingerDown());
    EXPECT_EQ(pad.axes(), Vec2(0, 0));
    in.fingerUp(0);
    frame();
    in.fingerDown(1, {700, 150}); // off the button: the pad's
    frame();
    in.fingerMove(1, {720, 150});
    frame();
    EXPECT_TRUE(pad.isFingerDown());
    EXPECT_NEAR(pad.horizontal(), 1.0f, 1e-5);
}

} // namespace
} // namespace morva::test
