// Cost of the user interface per frame: a menu-sized screen of canvas widgets
// laid out, touched and drawn. Goal: 200 widgets in at most 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenTexture.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiService.h"

using namespace morva;

namespace {

struct Screen {
    Engine e;
    Input& in = e.addService(std::make_unique<Input>(e));
    UiService& ui = e.addService(std::make_unique<UiService>(e));
    int clicks = 0;

    GameObject& box(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
        GameObject& o = e.createObject(name, &parent);
        o.addComponent<UiRect>().place(anchor, pos, size);
        return o;
    }
    void label(GameObject& parent, const std::string& text) {
        GameObject& o = e.createObject(parent.name() + "Label", &parent);
        o.addComponent<UiRect>();
        o.addComponent<Text>().text = text;
    }

    // `widgets` widgets in ten panels, as a busy options menu over the game
    // would have them: buttons with labels, toggles with check marks,
    // drop-downs and fill bars, plus the touch controls' screen textures.
    explicit Screen(int widgets) {
        e.setScreenSize(1920, 1080);
        GameObject& canvas = e.createObject("Canvas");
        canvas.addComponent<Canvas>();
        for (int i = 0; i < widgets; ++i) {
            const int panelIndex = i % 10;
            GameObject* panel = e.find("Panel" + std::to_string(panelIndex));
            if (!panel) {
                panel = &box(canvas, "Panel" + std::to_string(panelIndex), {0.1f * float(panelIndex) + 0.05f, 0.5f},
                             {0, 0}, {120, 700});
                panel->addComponent<Image>().color = {0, 0, 0, 0.4f};
            }
            const float y = 330 - 34 * float(i / 10);
            GameObject& w = box(*panel, "W" + std::to_string(i), {0.5f, 0.5f}, {0, y}, {110, 30});
            w.addComponent<Image>();
            switch (i % 10) {
                case 0:
                case 1:
                case 2:
                case 3:
                case 4:
                case 5:
                    w.addComponent<Button>().onClick.addListener([this] { ++clicks; });
                    label(w, "Button " + std::to_string(i));
                    break;
                case 6:
                case 7: {
                    Toggle& t = w.addComponent<Toggle>();
                    GameObject& mark = box(w, "Check", {0, 0.5f}, {15, 0}, {20, 20});
                    mark.addComponent<Image>().raycastTarget = false;
                    t.graphic = ObjectRef(&mark);
                    t.setIsOnWithoutNotify(i % 3 == 0);
                    break;
                }
                case 8: w.addComponent<Dropdown>().options = {"Low", "Medium", "High"}; break;
                case 9: w.getComponent<Image>()->fillAmount = 0.5f; break;
            }
        }
        for (int i = 0; i < 10; ++i) {
            GameObject& o = e.createObject("Pad" + std::to_string(i));
            auto& t = o.addComponent<ScreenTexture>();
            t.pixelInset = {float(i) * 190, 20, 180, 180};
            t.color = {1, 1, 1, 0.15f};
        }
        e.frame(1.0f / 60);
    }
};

// A whole frame: input gathered, layout, a finger tapping its way across the
// widgets (down, move, up), listeners, fades and the draw list.
void BM_UiFrame(benchmark::State& state) {
    Screen s(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        const Vec2 p{float(100 + (step * 37) % 1700), float(200 + (step * 53) % 700)};
        switch (step % 3) {
            case 0: s.in.fingerDown(0, p); break;
            case 1: s.in.fingerMove(0, p + Vec2{2, 1}); break;
            case 2: s.in.fingerUp(0); break;
        }
        ++step;
        s.e.frame(1.0f / 60);
    }
    state.counters["widgets"] = double(state.range(0));
    state.counters["drawItems"] = double(s.ui.drawList().items.size());
    benchmark::DoNotOptimize(s.clicks);
}
BENCHMARK(BM_UiFrame)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

// Layout and draw list alone (what a resize or a menu change costs).
void BM_UiLayoutAndDraw(benchmark::State& state) {
    Screen s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.ui.layout();
        s.ui.buildDrawList();
        benchmark::DoNotOptimize(s.ui.drawList().items.data());
    }
    state.counters["widgets"] = double(state.range(0));
}
BENCHMARK(BM_UiLayoutAndDraw)->Arg(200)->Unit(benchmark::kMicrosecond);

// One touch-point query, as texture buttons and scripts make them.
void BM_UiHitTest(benchmark::State& state) {
    Screen s(200);
    float x = 0;
    for (auto _ : state) {
        x = x > 1900 ? 0 : x + 13;
        benchmark::DoNotOptimize(s.ui.widgetAt({x, 540}));
    }
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond);

} // namespace
