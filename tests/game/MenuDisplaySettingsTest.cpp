/*
 * Opens the menu's brightness screen, sets a row of values and after each one compares the places
 * that must agree: the renderer, the stored settings and the colour of the sign. It then goes back
 * to the options and follows the frame time toggle to the renderer and the store in the same way.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "app/StoredSettings.h"
#include "app/brightnessSettings.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiService.h"

using namespace morva;
using namespace morva::test;

// The options change the picture at once, not only the stored value; the
// calibration sign shows what the house's darkest corners will look like.
TEST(MenuDisplaySettings, BrightnessAndReadoutReachTheRenderer) {
    GameFixture g;
    g.engine->settings().set("GDPRoption", 1);
    g.engine->loadSceneNow("Menu");
    g.run(2.0);
    auto& renderer = g.engine->service<Renderer>();
    auto& ui = g.engine->service<UiService>();
    ASSERT_TRUE(ui.press("OptionsButton"));
    g.run(0.1);
    ASSERT_TRUE(ui.press("BrightnessButton"));
    g.run(0.1);
    auto* screen = g.engine->findObjectOfType<brightnessSettings>();
    ASSERT_TRUE(screen);
    // Below zero, so that even a fully black sign at the first value passes the strict comparison.
    float lastSign = -1;
    for (int v : {0, 50, 80, 100}) {
        screen->setBrightness(v);
        EXPECT_EQ(renderer.brightness(), v);
        EXPECT_EQ(StoredSettings(g.engine->settings()).brightness(), v);
        const float sign = screen->sign->getComponent<Image>()->color.r;
        EXPECT_GT(sign, lastSign) << "a brighter setting shows the sign brighter";
        // The expected colour is the curve applied to a drawn shade of 0.035, computed afresh for
        // each setting.
        EXPECT_FLOAT_EQ(sign, brightnessCurve(v, 0.035f));
        lastSign = sign;
    }
    EXPECT_FLOAT_EQ(brightnessCurve(50, 0.2f), 0.2f) << "the default leaves the picture as drawn";

    // The toggle belongs to the options screen, so the brightness screen is closed first.
    ASSERT_TRUE(ui.press("DoneButton"));
    g.run(0.1);
    auto* readout = g.engine->findAny("OptionsMenu/OptionsCanvas/FrameTimeToggle")->getComponent<Toggle>();
    EXPECT_FALSE(readout->isOn());
    EXPECT_FALSE(renderer.showFrameTime());
    ASSERT_TRUE(readout->setOn(true));
    EXPECT_TRUE(renderer.showFrameTime());
    EXPECT_TRUE(StoredSettings(g.engine->settings()).showFrameTime());
}
