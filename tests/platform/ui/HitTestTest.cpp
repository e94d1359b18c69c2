/*
 * Pins down which screen points belong to which UI element. The first two tests put rectangles on
 * ScreenTexture components and ask each one's hitTest directly, with no frame run. The last builds
 * two overlapping canvases and asks UiService instead, where hitTest names the object touched and
 * widgetAt the widget that would act on it. Screen y grows upwards from the lower-left corner, and
 * a rectangle owns its left and bottom edges but not its right and top ones.
 */
#include "UiTestSupport.h"

namespace morva::test {
namespace {

using HitTestTest = UiTest;

TEST_F(HitTestTest, ScreenTextureRectanglesAtTheScreenEdges) {
    // 1280×720 screen; texture buttons in the corners and one placed by fraction.
    auto texture = [&](const std::string& name, PixelRect inset, Vec2 fraction = {0, 0}) -> ScreenTexture& {
        GameObject& o = e.createObject(name);
        // The transform's position is a fraction of the screen, and pixelInset is added in pixels.
        // Centred starts at 0.5 of 1280×720, which is (640, 360), and its inset of -32 makes it
        // cover x 608 to 672 and y 328 to 392.
        o.transform().setLocalPosition({fraction.x, fraction.y, 0});
        ScreenTexture& t = o.addComponent<ScreenTexture>();
        t.pixelInset = inset;
        return t;
    };
    ScreenTexture& lowerLeft = texture("LowerLeft", {0, 0, 64, 64});
    ScreenTexture& upperRight = texture("UpperRight", {1216, 656, 64, 64});
    ScreenTexture& centred = texture("Centred", {-32, -32, 64, 64}, {0.5f, 0.5f});
    // A negative width reaches left from x, so 164 with -64 covers 100 to 164. The half-open rule
    // must hold after the flip too: 100 hits and 164 misses, although 164 is the x that was given.
    ScreenTexture& mirrored = texture("Mirrored", {164, 0, -64, 64}); // same area as x 100..164

    struct Case {
        Vec2 point;
        bool ll, ur, c, m;
    };
    const std::vector<Case> cases{
        {{0, 0}, true, false, false, false}, // the very first pixel
        {{63.9f, 63.9f}, true, false, false, false},
        {{64, 10}, false, false, false, false}, // right edge is outside
        {{10, 64}, false, false, false, false}, // top edge is outside
        {{-0.01f, 10}, false, false, false, false},
        {{1216, 656}, false, true, false, false},
        {{1279.5f, 719.5f}, false, true, false, false},
        {{1280, 719}, false, false, false, false}, // beyond the screen
        {{1279, 720}, false, false, false, false},
        {{640, 360}, false, false, true, false},
        {{608, 328}, false, false, true, false},
        {{672, 360}, false, false, false, false},
        {{100, 0}, false, false, false, true},
        {{164, 0}, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("(" + std::to_string(c.point.x) + ", " + std::to_string(c.point.y) + ")");
        EXPECT_EQ(lowerLeft.hitTest(c.point), c.ll);
        EXPECT_EQ(upperRight.hitTest(c.point), c.ur);
        EXPECT_EQ(centred.hitTest(c.point), c.c);
        EXPECT_EQ(mirrored.hitTest(c.point), c.m);
    }
}

TEST_F(HitTestTest, AdjacentButtonsNeverShareAPixel) {
    auto texture = [&](const std::string& name, PixelRect inset) -> ScreenTexture& {
        ScreenTexture& t = e.createObject(name).addComponent<ScreenTexture>();
        t.pixelInset = inset;
        return t;
    };
    ScreenTexture& left = texture("Left", {0, 0, 100.5f, 50});
    ScreenTexture& right = texture("Right", {100.5f, 0, 100, 50});
    ScreenTexture& above = texture("Above", {0, 50, 100.5f, 50});
    // Steps of 0.25 are exact in a float, so the loop lands on the shared edge at 100.5 itself.
    // Left has ended there and Right begins, giving one claim rather than none or two. Stopping
    // before 200.5 keeps each sample inside the pair.
    for (float x = 0; x < 200.5f; x += 0.25f)
        for (float y : {0.0f, 25.0f, 49.75f}) {
            const int claims = int(left.hitTest({x, y})) + int(right.hitTest({x, y}));
            ASSERT_EQ(claims, 1) << "at " << x << ", " << y;
        }
    // The same rule upwards: at y 50 Left has ended and Above begins.
    for (float y = 0; y < 100; y += 0.25f)
        ASSERT_EQ(int(left.hitTest({10, y})) + int(above.hitTest({10, y})), 1) << "at y " << y;
}

TEST_F(HitTestTest, CanvasPicksTheTopMostTouchableWidget) {
    GameObject& low = pixelCanvas("Low", 0);
    GameObject& high = pixelCanvas("High", 5);
    Button& under = widgetAt(low, "Under", {0, 0, 200, 200});
    Button& later = widgetAt(low, "Later", {100, 100, 200, 200}); // later sibling: drawn over Under
    Button& top = widgetAt(high, "Top", {150, 0, 50, 50});        // higher canvas: over both
    GameObject& passThrough = imageAt(low, "Glass", {0, 0, 400, 400});
    // With raycastTarget off the image is still there but lets touches through, so Glass, added
    // last on its canvas, does not hide Under or Later.
    passThrough.getComponent<Image>()->raycastTarget = false;
    GameObject& label = e.createObject("Label", &under.gameObject()); // child text on the button
    label.addComponent<Text>().text = "Go";

    EXPECT_EQ(ui.widgetAt({50, 50}), &under.gameObject());
    EXPECT_EQ(ui.widgetAt({150, 150}), &later.gameObject());
    EXPECT_EQ(ui.widgetAt({160, 10}), &top.gameObject());
    EXPECT_EQ(ui.widgetAt({350, 350}), nullptr); // only the glass, which takes no touches

    // Text that takes touches routes them to its button.
    label.getComponent<Text>()->raycastTarget = true;
    // The rectangle is relative to Under, whose corner is at the screen origin, so the label
    // covers 10 to 30 on both axes.
    placePixels(label, {10, 10, 20, 20});
    EXPECT_EQ(ui.hitTest({15, 15}), &label);
    EXPECT_EQ(ui.widgetAt({15, 15}), &under.gameObject());

    // Hidden and disabled widgets take nothing.
    later.gameObject().setActive(false);
    EXPECT_EQ(ui.widgetAt({150, 150}), &under.gameObject());
    high.getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(ui.widgetAt({160, 10}), &under.gameObject());
    // Only the Image goes off while the Button stays enabled, so a widget can be touched only
    // through a graphic that is enabled.
    under.gameObject().getComponent<Image>()->setEnabled(false);
    EXPECT_EQ(ui.widgetAt({50, 50}), nullptr);
}

} // namespace
} // namespace morva::test
