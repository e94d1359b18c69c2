/*
 * Drives a slider that is redrawn every frame with scripted finger events, and checks both the
 * value it returns and the items it draws. The value returned in one frame is passed in again in
 * the next, so the caller holds the value while the drag has to be remembered between frames.
 */
#include "UiTestSupport.h"

namespace morva::test {
namespace {

// Draws the sensitivity slider every frame, as the options screen does.
class SliderUser : public Behaviour {
public:
    float value = 150;
    PixelRect rect{100, 100, 200, 20}; // thumb 20 wide: travel 180
    void update() override {
        Gui& gui = engine().service<UiService>().gui();
        value = gui.horizontalSlider(rect, value, 10, 600);
        gui.label({100, 130, 200, 20}, "Sensitivity");
    }
};

using GuiTest = UiTest;

TEST_F(GuiTest, SliderFollowsTheFingerThatCameDownOnIt) {
    SliderUser& user = e.createObject("Options").addComponent<SliderUser>();
    frame();
    EXPECT_EQ(user.value, 150);
    ASSERT_EQ(ui.drawList().items.size(), 3u); // track, thumb, label
    EXPECT_EQ(ui.drawList().items[2].text, "Sensitivity");

    struct Step {
        const char* what;
        char event;
        Vec2 at;
        float value;
    };
    // The middle of the thumb follows the finger, so t = (x - 110) / 180 and the value is 10 + 590
    // * t. x = 200 gives t = 0.5 and 305; x = 155 gives 0.25 and 157.5. A drag goes on outside the
    // rectangle, with t held between 0 and 1.
    const std::vector<Step> steps{
        {"touch elsewhere", 'o', {500, 500}, 150},        {"other finger lifts", 'O', {}, 150},
        {"down mid-track", 'd', {200, 110}, 305}, // t = (200 - 110) / 180
        {"dragged past the end", 'm', {900, 400}, 600},   {"dragged to the start", 'm', {0, 110}, 10},
        {"lifted at a quarter", 'M', {155, 110}, 157.5f}, {"later touches elsewhere", 'o', {600, 110}, 157.5f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.event == 'o') in.fingerDown(1, s.at);
        if (s.event == 'O') in.fingerUp(1);
        if (s.event == 'd') in.fingerDown(0, s.at);
        if (s.event == 'm') in.fingerMove(0, s.at);
        // The move and the lift arrive within one frame, and the last position must still count.
        if (s.event == 'M') {
            in.fingerMove(0, s.at);
            in.fingerUp(0);
        }
        frame();
        EXPECT_NEAR(user.value, s.value, 1e-3);
    }
    // The thumb is drawn where the value is.
    const UiDrawItem& thumb = ui.drawList().items[1];
    // A quarter of the travel puts the left edge at 100 + 45 = 145.
    EXPECT_NEAR(thumb.min.x, 100 + 180 * (157.5f - 10) / 590, 1e-3);
    EXPECT_EQ(thumb.max.x - thumb.min.x, 20);
}

TEST_F(GuiTest, ValuesOutsideTheRangeComeBackInside) {
    SliderUser& user = e.createObject("Options").addComponent<SliderUser>();
    user.value = 5000;
    frame();
    EXPECT_EQ(user.value, 600);
    // NaN compares false with everything, so an ordinary clamp would let it through; it has to end
    // at the minimum.
    user.value = std::nanf("");
    frame();
    EXPECT_EQ(user.value, 10);
}

} // namespace
} // namespace morva::test
