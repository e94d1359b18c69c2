// The menu's screens laid out at the screen sizes players have, from a small
// phone to a large monitor: every button, toggle and list wholly on screen
// and clear of the others, the logo in its own shape, the text readable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/brightnessSettings.h"
#include "platform/render/Renderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ScreenTexture.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiService.h"

using namespace morva;
using namespace morva::test;

namespace {

// Measured in real screen pixels, after canvas scaling: a font size of 24 on a canvas scaled by
// 0.5 comes to exactly 12 and still passes.
constexpr float kReadablePixels = 12;

struct Placed {
    std::string name;
    PixelRect rect;
};

// The smallest rectangle round both. They are normalised first, since taking x + width as the far
// edge needs a width that is not negative. A 20x20 rectangle at (10, 10) and a 30x10 one at (40,
// 12) give the corners (10, 10) and (70, 30).
PixelRect unite(const PixelRect& a, const PixelRect& b) {
    const PixelRect p = a.normalized(), q = b.normalized();
    return PixelRect::fromCorners({std::min(p.x, q.x), std::min(p.y, q.y)},
                                  {std::max(p.x + p.width, q.x + q.width), std::max(p.y + p.height, q.y + q.height)});
}

// Strict comparisons let neighbours touch: one that ends at x = 100 does not overlap one that
// starts there.
bool overlap(const PixelRect& a, const PixelRect& b) {
    const PixelRect p = a.normalized(), q = b.normalized();
    return p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height && q.y < p.y + p.height;
}

float canvasScale(const GameObject& o) {
    const Canvas* root = nullptr;
    // The climb goes on to the top of the tree and keeps the last canvas it meets, so a nested
    // canvas gives way to the outermost one. An object under no canvas counts as unscaled.
    for (const GameObject* p = &o; p; p = p->parent())
        if (const Canvas* c = p->getComponent<Canvas>()) root = c;
    return root ? Canvas::scaleFor(*root, o.engine().screenWidth(), o.engine().screenHeight()) : 1;
}

// The menu loaded at one screen size, with helpers to walk and check its screens. Size and stored
// key are set before the scene loads, so the menu starts up with both in place.
struct MenuAt : GameFixture {
    int w, h;
    MenuAt(int width, int height) : w(width), h(height) {
        engine->setScreenSize(w, h);
        engine->settings().set("GDPRoption", 1);
        engine->loadSceneNow("Menu");
        run(2.0); // the play button has faded in
    }
    UiService& ui() { return engine->service<UiService>(); }
    // Presses the object at a path and runs 6 frames for the menu to react. A failed ASSERT leaves
    // only this helper, not the calling test, which is why the tests go on to assert that the
    // expected screen is active.
    void press(const std::string& path) {
        GameObject* o = engine->findAny(path);
        ASSERT_TRUE(o) << path;
        ASSERT_TRUE(ui().press(*o)) << path;
        run(0.1);
    }

    // What a finger can press on screen now (a toggle with its label), and
    // the logo where no panel lies over it.
    std::vector<Placed> pressable(bool withLogo) {
        std::vector<Placed> out;
        for (GameObject* o : engine->objects()) {
            if (!o->activeInHierarchy()) continue;
            // Screen textures carry their own rectangle and are listed apart from the Selectables
            // below. The logo cannot be pressed, so it is taken by name, and only when the caller
            // asks for it.
            if (auto* t = o->getComponent<ScreenTexture>();
                t && t->isActiveAndEnabled() && (t->interactive || (withLogo && o->name() == "Logo")))
                out.push_back({o->name(), t->screenRect()});
            if (auto* b = o->getComponent<brightnessSettings>(); b && b->slider.get())
                out.push_back({"brightness slider", *uiScreenRect(*b->slider)});
            auto* s = o->getComponent<Selectable>();
            if (!s || !s->isActiveAndEnabled()) continue;
            PixelRect r = *uiScreenRect(*o);
            // The label widens the toggle's rectangle, so a neighbour that covers only the label
            // is reported as an overlap too.
            if (dynamic_cast<Toggle*>(s))
                if (GameObject* label = o->findChild("Label")) r = unite(r, *uiScreenRect(*label));
            out.push_back({o->name(), r});
        }
        return out;
    }

    // Runs every layout rule on the screen as it stands now. The checks are EXPECTs, so one pass
    // reports all the faults of a screen, each with the screen's name and size.
    void check(const std::string& screen, bool withLogo = false) {
        const std::string where = screen + " at " + std::to_string(w) + "x" + std::to_string(h);
        const auto items = pressable(withLogo);
        // Without this, a screen that failed to open would leave the list empty and the loops
        // below would pass without testing anything.
        EXPECT_GE(items.size(), 2u) << where;
        for (size_t i = 0; i < items.size(); ++i) {
            const PixelRect r = items[i].rect.normalized();
            // The 0.01 allows for float rounding at the right and bottom edges: on a screen 480
            // wide, an edge at 480.005 passes and one at 480.02 fails.
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= float(w) + 0.01f && r.y + r.height <= float(h) + 0.01f)
                << items[i].name << " is cut off on " << where << ": " << r.x << "," << r.y << " " << r.width << "x"
                << r.height;
            for (size_t j = i + 1; j < items.size(); ++j)
                EXPECT_FALSE(overlap(items[i].rect, items[j].rect))
                    << items[i].name << " and " << items[j].name << " overlap on " << where;
        }
        for (GameObject* o : engine->objects()) {
            const Text* t = o->getComponent<Text>();
            if (!t || !o->activeInHierarchy() || t->text.empty()) continue;
            EXPECT_GE(float(t->fontSize) * canvasScale(*o), kReadablePixels) << o->name() << " on " << where;
        }
        // Nothing opaque is drawn over a button (a panel hiding a texture button).
        const auto& drawn = ui().drawList().items;
        for (const Placed& p : items) {
            // Position of the item's own quad in the draw list, found by exactly equal corners;
            // the last match counts. If the item draws no such quad, it stays at the list's size
            // and the scan below has nothing to visit.
            size_t at = drawn.size();
            for (size_t i = 0; i < drawn.size(); ++i)
                if (drawn[i].kind == UiDrawItem::Kind::Quad && drawn[i].min == p.rect.normalized().min() &&
                    drawn[i].max == p.rect.normalized().max())
                    at = i;
            const PixelRect own = p.rect.normalized();
            auto inside = [&](const UiDrawItem& d) { // the button's own parts (a slider's thumb)
                return d.min.x >= own.x && d.min.y >= own.y && d.max.x <= own.x + own.width &&
                       d.max.y <= own.y + own.height;
            };
            // Later entries are drawn on top, so the scan starts just after the item's own quad.
            // Quads with an alpha of 0.5 or less do not count as opaque. The scan is skipped while
            // a dropdown is open, because its list is meant to cover what lies beneath it.
            for (size_t i = at + 1; i < drawn.size() && !ui().openDropdown(); ++i)
                if (drawn[i].kind == UiDrawItem::Kind::Quad && drawn[i].color.a > 0.5f && !inside(drawn[i]) &&
                    overlap(PixelRect::fromCorners(drawn[i].min, drawn[i].max), p.rect))
                    ADD_FAILURE() << p.name << " is drawn under something opaque on " << where;
        }
        // The entries of an open list are not objects found by pressable(), so their rectangles
        // come from the UI service and are checked here.
        if (auto* d = ui().openDropdown()) {
            for (int i = 0; i < static_cast<int>(d->options.size()); ++i) {
                const PixelRect r = ui().dropdownItemRect(*d, i);
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= float(w) && r.y + r.height <= float(h))
                    << "entry " << i << " of " << d->gameObject().name() << " is cut off on " << where;
            }
        }
    }
};

} // namespace

// Each size gets a fresh menu, which is then walked in a fixed order: every press relies on the
// screen the step before it left open. The shapes run from 4:3 to wider than 2:1.
TEST(MenuLayout, EveryScreenFitsFromSmallPhoneToLargeMonitor) {
    const std::pair<int, int> sizes[] = {{480, 320},   {800, 600},   {1024, 768}, {1280, 720},
                                         {1920, 1080}, {2560, 1440}, {2560, 1080}};
    for (auto [w, h] : sizes) {
        MenuAt m(w, h);
        m.check("the menu", true);
        const PixelRect logo = m.engine->findAny("Logo")->getComponent<ScreenTexture>()->screenRect();
        // Width over height must stay within 0.01 of 4: 400x100 passes, while 400x101 gives about
        // 3.96 and fails.
        EXPECT_NEAR(logo.width / logo.height, 4.0f, 0.01f) << "the logo keeps its shape at " << w << "x" << h;

        m.press("MenuButtons/Menu/PlayButton");
        ASSERT_TRUE(m.engine->findAny("MenuButtons/DifficultyMenu")->activeInHierarchy());
        m.check("the difficulty screen");
        m.engine->findAny("MenuButtons/DifficultyMenu/DifficultyCanvas/DifficultyDropdown")
            ->getComponent<Dropdown>()
            ->show();
        m.check("the open difficulty list");
        // An open list would switch off the check for covered buttons on the next screen, so it is
        // closed before moving on.
        m.ui().setOpenDropdown(nullptr);

        m.press("MenuButtons/TopRight/OptionsButton");
        ASSERT_TRUE(m.engine->findAny("OptionsMenu")->activeInHierarchy());
        m.check("the options");
        m.engine->findAny("OptionsMenu/OptionsCanvas/QualityDropdown")->getComponent<Dropdown>()->show();
        m.check("the open quality list");
        m.ui().setOpenDropdown(nullptr);

        m.press("OptionsMenu/OptionsCanvas/BrightnessButton");
        ASSERT_TRUE(m.engine->findAny("BrightnessMenu")->activeInHierarchy());
        m.check("the brightness screen");
        // Back to the options, where the next button to press is.
        m.press("BrightnessMenu/DoneButton");
        m.press("OptionsMenu/OptionsCanvas/AdChoicesButton");
        ASSERT_TRUE(m.engine->findAny("GDPRoptionMenu")->activeInHierarchy());
        m.check("the consent question");

        // What was checked is what is drawn.
        PixelImage shot;
        // Draws the last screen for real and compares the picture's size with the one the layout
        // was computed for.
        ASSERT_TRUE(m.engine->service<Renderer>().capture(shot)) << m.engine->service<Renderer>().lastError();
        EXPECT_EQ(shot.width, w);
        EXPECT_EQ(shot.height, h);
    }
}

TEST(MenuLayout, SplashLogoKeepsItsShapeAndFits) {
    for (auto [w, h] : {std::pair{480, 320}, {800, 600}, {1280, 720}, {2560, 1440}}) {
        GameFixture g;
        g.engine->setScreenSize(w, h);
        g.engine->loadSceneNow("Splash");
        // Read right after the load, with no frame run in between, so this is the logo's place as
        // the scene first gives it.
        const PixelRect logo = *uiScreenRect(*g.engine->findAny("SplashCanvas/Logo"));
        EXPECT_NEAR(logo.width / logo.height, 4.0f, 0.01f) << w << "x" << h;
        EXPECT_TRUE(logo.x >= 0 && logo.x + logo.width <= float(w)) << w << "x" << h;
    }
}

// From the Continue press until the house shows its first day, only the
// loading screen is seen: no button of the menu is drawn over it.
TEST(MenuLayout, LoadingScreenLiesOverEverything) {
    MenuAt m(800, 600);
    m.press("MenuButtons/Menu/PlayButton");
    GameObject* continueButton = m.engine->findAny("MenuButtons/DifficultyMenu/DifficultyCanvas/ContinueButton");
    ASSERT_TRUE(continueButton);
    ASSERT_TRUE(m.ui().press(*continueButton));
    ASSERT_TRUE(m.engine->findAny("LoadingScreen")->activeInHierarchy());
    // No frame has run since the Continue press, so layout and draw list are brought up to date by
    // hand.
    m.ui().layout();
    m.ui().buildDrawList();
    const auto& drawn = m.ui().drawList().items;
    const PixelRect black = *uiScreenRect(*m.engine->findAny("LoadingScreen/Black"));
    size_t at = drawn.size();
    for (size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i].min == black.min() && drawn[i].max == black.max()) at = i;
    // The black backdrop must really be in the list; otherwise the loop below would have nothing
    // to look at and the test would pass for the wrong reason.
    ASSERT_LT(at, drawn.size());
    const auto& loading = *m.engine->findAny("LoadingScreen");
    for (size_t i = at + 1; i < drawn.size(); ++i) {
        bool own = false;
        // What is drawn after the backdrop must start at the same corner as a direct child of the
        // loading screen. Only that one corner is compared, so a part may be drawn smaller than
        // its rectangle.
        for (const GameObject* part : loading.children())
            if (const auto r = uiScreenRect(*part); r && drawn[i].min == r->normalized().min()) own = true;
        EXPECT_TRUE(own) << "something of the menu is drawn over the loading screen: " << drawn[i].texture << " "
                         << drawn[i].text;
    }
}
