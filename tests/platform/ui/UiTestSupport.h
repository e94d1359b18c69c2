/*
 * Gives the UI tests an engine with input and UI services, builders for canvases and widgets, and
 * two probe components that record what reaches them. A test places objects with the builders,
 * feeds events to in, runs frame() and then reads ui or a probe. Events wait until a frame
 * delivers them, so checks made before one still see the old state.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/ScreenTexture.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiService.h"

namespace morva::test {

// Records pointer notifications on its object, as a hold-to-act button would.
class PointerLog : public Behaviour, public PointerHandler {
public:
    std::vector<std::string> events;
    void onPointerDown(const PointerEvent& e) override { events.push_back("down " + std::to_string(e.fingerId)); }
    void onPointerUp(const PointerEvent& e) override { events.push_back("up " + std::to_string(e.fingerId)); }
};

// An older texture button: polls the touches every frame and counts touches
// that ended over its own rectangle.
class TextureButtonProbe : public Behaviour {
public:
    int began = 0, endedOver = 0;
    Vec2 lastPosition{0, 0};
    void update() override {
        const Input& in = engine().service<Input>();
        const ScreenTexture& tex = component<ScreenTexture>();
        for (const Touch& t : in.touches()) {
            // A touch that slides off before it ends is skipped here, so endedOver counts only
            // touches lifted inside the rectangle.
            if (!tex.hitTest(t.position)) continue;
            lastPosition = t.position;
            if (t.phase == TouchPhase::Began) ++began;
            if (t.phase == TouchPhase::Ended) ++endedOver;
        }
    }
};

struct UiTest : ::testing::Test {
    Engine e;
    // Members are built in the order they are declared, so e must stay first. The engine owns both
    // services, and these references are valid as long as it lives.
    Input& in = e.addService(std::make_unique<Input>(e));
    UiService& ui = e.addService(std::make_unique<UiService>(e));

    void frame(float dt = 1.0f / 60) { e.frame(dt); }

    // A canvas at one screen pixel per reference pixel, so rectangles read as pixels.
    GameObject& pixelCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject& o = e.createObject(name);
        Canvas& c = o.addComponent<Canvas>();
        c.scaleMode = CanvasScaleMode::ConstantPixelSize;
        c.sortOrder = sortOrder;
        return o;
    }
    static void placePixels(GameObject& o, const PixelRect& r) {
        UiRect* u = o.getComponent<UiRect>();
        if (!u) u = &o.addComponent<UiRect>();
        // Both anchors go to the parent's lower-left corner, so the offsets are the rectangle
        // itself. It is relative to the parent: {10, 10, 20, 20} inside a parent at (100, 0)
        // starts at (110, 10).
        u->anchorMin = u->anchorMax = {0, 0};
        u->offsetMin = r.min();
        u->offsetMax = r.max();
    }
    GameObject& imageAt(GameObject& parent, const std::string& name, const PixelRect& r) {
        GameObject& o = e.createObject(name, &parent);
        placePixels(o, r);
        o.addComponent<Image>();
        return o;
    }
    template <class W = Button> W& widgetAt(GameObject& parent, const std::string& name, const PixelRect& r) {
        // The Image comes with the widget because without an enabled one it cannot be touched.
        return imageAt(parent, name, r).template addComponent<W>();
    }
    // Touch down and up between frames, then the two frames that report them.
    void tap(Vec2 p, int finger = 0) {
        // Both events are given before a frame runs; the first frame reports the down and the
        // second the up, so one frame alone would leave the widget pressed.
        in.fingerDown(finger, p);
        in.fingerUp(finger);
        frame();
        frame();
    }
    std::vector<std::string> drawnTexts() const {
        std::vector<std::string> out;
        // Reads the list of the last frame, in drawing order, so changes made since then are not
        // in it.
        for (const auto& i : ui.drawList().items)
            if (i.kind == UiDrawItem::Kind::Text) out.push_back(i.text);
        return out;
    }
};

} // namespace morva::test
