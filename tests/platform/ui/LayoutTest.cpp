/*
 * Checks where widgets land on the screen and what the draw list then holds. Canvas settings give
 * a scale, anchors and offsets give each rectangle inside its parent, and uiScreenRect returns the
 * result in screen pixels. A frame turns those rectangles into the items of ui.drawList(), which
 * the later tests read back. One test changes a small scene in many ways and compares the frame's
 * list with one built afresh, to catch a layout kept for too long.
 */
#include "UiTestSupport.h"

#include <cmath>
#include <functional>

#include "platform/ui/Toggle.h"

namespace morva::test {
namespace {

using LayoutTest = UiTest;

TEST_F(LayoutTest, CanvasScaleFollowsTheScreen) {
    Canvas c; // not placed: only its settings are read
    struct Case {
        const char* what;
        CanvasScaleMode mode;
        float match;
        int w, h;
        float scale;
    };
    // The reference size is 1280×720. On a 1280×1440 screen the width ratio is 1 and the height
    // ratio 2; match 0 takes the first and match 1 the second. Match 0.5 blends them as powers,
    // 1^0.5 × 2^0.5, about 1.414, not the plain average of 1.5.
    const std::vector<Case> cases{
        {"reference size", CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1280, 720, 1},
        {"twice the size", CanvasScaleMode::ScaleWithScreenSize, 0.5f, 2560, 1440, 2},
        {"tall screen, width", CanvasScaleMode::ScaleWithScreenSize, 0, 1280, 1440, 1},
        {"tall screen, height", CanvasScaleMode::ScaleWithScreenSize, 1, 1280, 1440, 2},
        {"tall screen, between", CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1280, 1440, std::sqrt(2.0f)},
        {"pixels", CanvasScaleMode::ConstantPixelSize, 0.5f, 2560, 1440, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c.scaleMode = k.mode;
        c.matchWidthOrHeight = k.match;
        EXPECT_NEAR(Canvas::scaleFor(c, k.w, k.h), k.scale, 1e-5);
    }
}

TEST_F(LayoutTest, AnchoredWidgetsFollowResizes) {
    GameObject& root = e.createObject("Canvas");
    root.addComponent<Canvas>(); // scales with the screen from 1280×720
    GameObject& centre = e.createObject("Centre", &root);
    // Both anchors sit at the parent's middle and the size is spread evenly around it: 640 - 100 =
    // 540 and 360 - 50 = 310.
    centre.addComponent<UiRect>().place({0.5f, 0.5f}, {0, 0}, {200, 100});
    GameObject& bar = e.createObject("Bar", &root);
    UiRect& barRect = bar.addComponent<UiRect>();
    // Anchors at x 0 and 1 stretch the bar across the whole width, while equal y anchors leave its
    // height to the offsets, here 50 units.
    barRect.anchorMin = {0, 0};
    barRect.anchorMax = {1, 0};
    barRect.offsetMax = {0, 50};
    GameObject& inner = e.createObject("Inner", &bar); // right half of the bar, 10 px in
    UiRect& innerRect = inner.addComponent<UiRect>();
    // anchorMax keeps its default at the parent's upper-right corner. At 1280 wide, x runs from
    // 640 + 10 to 1280 - 10, a width of 620, and y from 10 to 40. At twice the size the offsets
    // double as well: 1280 + 20 = 1300 up to 2540, a width of 1240.
    innerRect.anchorMin = {0.5f, 0};
    innerRect.offsetMin = {10, 10};
    innerRect.offsetMax = {-10, -10};
    GameObject& plain = e.createObject("Plain", &inner); // no rectangle of its own: fills its parent

    struct Case {
        int w, h;
        PixelRect centre, bar, inner;
    };
    const std::vector<Case> cases{
        {1280, 720, {540, 310, 200, 100}, {0, 0, 1280, 50}, {650, 10, 620, 30}},
        {2560, 1440, {1080, 620, 400, 200}, {0, 0, 2560, 100}, {1300, 20, 1240, 60}},
    };
    for (const Case& k : cases) {
        // No frame runs between the resize and the checks, so uiScreenRect has to answer for the
        // new size at once.
        e.setScreenSize(k.w, k.h);
        EXPECT_EQ(*uiScreenRect(centre), k.centre);
        EXPECT_EQ(*uiScreenRect(bar), k.bar);
        EXPECT_EQ(*uiScreenRect(inner), k.inner);
        EXPECT_EQ(*uiScreenRect(plain), k.inner);
    }
    // An object under no canvas has no screen rectangle, so the result is empty rather than a
    // zero-sized rectangle.
    EXPECT_FALSE(uiScreenRect(e.createObject("Loose")).has_value());

    // The draw list and the hit test use the same layout.
    centre.addComponent<Image>();
    // The screen is still 2560×1440 from the last case, hence 1080 to 1480 below. The list is
    // filled by a frame, so one must run before it is read.
    frame();
    ASSERT_EQ(ui.drawList().items.size(), 1u);
    EXPECT_EQ(ui.drawList().items[0].min, Vec2(1080, 620));
    EXPECT_EQ(ui.drawList().items[0].max, Vec2(1480, 820));
    EXPECT_EQ(ui.hitTest({1080, 620}), &centre);
    // x 1480 is the right edge, which lies outside.
    EXPECT_EQ(ui.hitTest({1480, 700}), nullptr);
}

// The frame lays out again only when something it shows changed: every kind
// of change must still reach the next frame's picture.
TEST_F(LayoutTest, EveryKindOfChangeShowsInTheNextFrame) {
    struct Scene {
        GameObject* canvas;
        GameObject* back; // a second canvas with an image under the first
        GameObject* panel;
        GameObject* box;
        Toggle* toggle;
        GameObject* mark;
    };
    // Turns each item into its corner and size in whole pixels, in drawing order. Only a move, a
    // resize, a reorder or an item coming or going shows up here; a change of colour or text would
    // not.
    auto quads = [&] {
        std::vector<std::string> out;
        for (const UiDrawItem& q : ui.drawList().items)
            out.push_back(std::to_string(int(q.min.x)) + "," + std::to_string(int(q.min.y)) + " " +
                          std::to_string(int(q.max.x - q.min.x)) + "x" + std::to_string(int(q.max.y - q.min.y)));
        return out;
    };
    struct Case {
        const char* what;
        // Each change gets the scene as an argument because the table is built before any scene
        // exists, and each case makes a new one.
        std::function<void(Scene&)> change;
    };
    const std::vector<Case> cases{
        {"offset",
         [](Scene& s) {
             s.box->getComponent<UiRect>()->offsetMax = {40, 40};
         }},
        {"anchor",
         [](Scene& s) {
             s.box->getComponent<UiRect>()->anchorMin = {0.5f, 0.5f};
         }},
        {"parent's rectangle",
         [](Scene& s) {
             s.panel->getComponent<UiRect>()->offsetMin = {100, 100};
         }},
        {"object switched off", [](Scene& s) { s.box->setActive(false); }},
        {"parent switched off", [](Scene& s) { s.panel->setActive(false); }},
        {"image switched off", [](Scene& s) { s.box->getComponent<Image>()->setEnabled(false); }},
        {"new parent", [](Scene& s) { s.box->setParent(s.canvas, false); }},
        {"new image",
         [this](Scene& s) {
             imageAt(*s.panel, "New", {0, 0, 5, 5});
         }},
        {"image taken off", [this](Scene& s) { e.destroy(*s.box->getComponent<Image>()); }},
        {"object destroyed", [this](Scene& s) { e.destroy(*s.box); }},
        {"toggle switched on", [](Scene& s) { s.toggle->setIsOnWithoutNotify(true); }},
        {"toggle's check mark", [](Scene& s) { s.toggle->graphic = ObjectRef(s.box); }},
        {"canvas order", [](Scene& s) { s.back->getComponent<Canvas>()->sortOrder = 5; }},
        {"canvas scale", [](Scene& s) { s.canvas->getComponent<Canvas>()->scaleFactor = 2; }},
        {"canvas switched off", [](Scene& s) { s.canvas->getComponent<Canvas>()->setEnabled(false); }},
        {"screen size", [this](Scene&) { e.setScreenSize(640, 360); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        e.setScreenSize(1280, 720);
        Scene s{};
        s.back = &pixelCanvas("Back", -1);
        // This canvas is what makes the screen size case visible: at 640×360 its backdrop shrinks
        // to half. The other canvas keeps one pixel per unit, so its rectangles stay where they
        // are.
        s.back->getComponent<Canvas>()->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
        imageAt(*s.back, "Backdrop", {0, 0, 1280, 720});
        s.canvas = &pixelCanvas("Canvas");
        s.panel = &imageAt(*s.canvas, "Panel", {10, 10, 200, 200});
        // Positions add up through the parents: Panel at 10 plus Box at 20 draws Box at (30, 30).
        // Setting its offsetMax to 40 makes it 20×20, and moving Panel's offsetMin to 100 puts it
        // at (120, 120).
        s.box = &imageAt(*s.panel, "Box", {20, 20, 10, 10});
        s.toggle = &widgetAt<Toggle>(*s.canvas, "Switch", {300, 10, 20, 20});
        s.mark = &imageAt(s.toggle->gameObject(), "Mark", {2, 2, 16, 16}); // hidden while off
        s.toggle->graphic = ObjectRef(s.mark);
        // The first frame lays out the new objects. The second finds nothing new, so the change
        // below meets a picture that has already settled.
        frame();
        frame();
        const auto before = quads();
        k.change(s);
        frame();
        frame(); // a destroyed part goes at the end of its frame
        const auto after = quads();
        EXPECT_NE(after, before);
        // What the frame drew is what a fresh layout draws.
        ui.layout();
        // The draw list is built from the positions that layout has just worked out, so the two
        // calls must keep this order.
        ui.buildDrawList();
        EXPECT_EQ(quads(), after);
        // The canvases take their children with them, and the frame completes the removal so that
        // nothing from this case is drawn in the next.
        e.destroy(*s.back);
        e.destroy(*s.canvas);
        frame();
    }
}

TEST_F(LayoutTest, DrawListGoesTexturesCanvasesByOrderThenGui) {
    GameObject& front = pixelCanvas("Front", 1);
    GameObject& back = pixelCanvas("Back", 0);
    GameObject& panel = imageAt(back, "Panel", {0, 0, 300, 300});
    panel.getComponent<Image>()->sprite = "textures/panel.png";
    Text& title = panel.addComponent<Text>();
    title.text = "Options";
    title.fontSize = 30;
    title.bold = true;
    Image& bar = *imageAt(front, "Bar", {0, 0, 100, 10}).getComponent<Image>();
    bar.fillAmount = 0.25f;
    GameObject& hidden = imageAt(front, "Hidden", {0, 0, 10, 10});
    hidden.getComponent<Image>()->color.a = 0; // fully transparent: nothing to draw

    // A toggle's check mark shows only while it is on.
    Toggle& toggle = widgetAt<Toggle>(front, "Fog", {200, 0, 40, 40});
    GameObject& check = imageAt(toggle.gameObject(), "Checkmark", {205, 5, 30, 30});
    check.getComponent<Image>()->sprite = "textures/check.png";
    toggle.graphic = &check;

    ScreenTexture& high = e.createObject("HighTex").addComponent<ScreenTexture>();
    // Textures are drawn by rising z. HighTex is created first but has the larger z, so it must
    // come after LowTex, which shows that creation order does not decide.
    high.gameObject().transform().setLocalPosition({0, 0, 2});
    high.texture = "textures/high.png";
    ScreenTexture& low = e.createObject("LowTex").addComponent<ScreenTexture>();
    low.texture = "textures/low.png";

    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& i : ui.drawList().items) out.push_back(i.kind == UiDrawItem::Kind::Text ? i.text : i.texture);
        return out;
    };
    frame();
    // Panel gives two items, its image and then its text. Bar and the toggle's own image close the
    // list; Hidden and the check mark of the switched-off toggle add none.
    EXPECT_EQ(names(), (std::vector<std::string>{"textures/low.png", "textures/high.png", "textures/panel.png",
                                                 "Options", "", ""}));
    const auto& items = ui.drawList().items;
    EXPECT_EQ(items[3].fontSize, 30);
    EXPECT_TRUE(items[3].bold);
    EXPECT_EQ(items[4].fill, 0.25f);

    toggle.setIsOn(true);
    frame();
    // The check mark is a child of the toggle in the front canvas, so once shown it is drawn last.
    EXPECT_EQ(names().back(), "textures/check.png");
}

} // namespace
} // namespace morva::test
