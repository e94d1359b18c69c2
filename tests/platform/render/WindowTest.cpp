// The window's event handling and loop, on SDL's offscreen video driver.
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/core/Engine.h"
#include "platform/input/InputTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

using namespace morva;

namespace {

// Feeds hand-made SDL events to a Window and checks what reaches the game, then runs the whole
// window loop. This sink turns each input call into a line of text, so a test can compare a step's
// effect with a list of strings. The window remembers held keys, buttons and touches between
// events, so the order of steps matters. The loop tests use runWindowed instead, whose callback
// runs once a frame and ends the loop by returning false.
struct Recorder : InputSink {
    std::vector<std::string> log;
    // Positions are written in tenths of a pixel as whole numbers, so the half of a pixel centre
    // stays visible: 10.5 becomes 105.
    static std::string xy(Vec2 p) {
        return std::to_string(static_cast<int>(p.x * 10)) + "," + std::to_string(static_cast<int>(p.y * 10));
    }
    void fingerDown(int id, Vec2 p) override { log.push_back("down " + std::to_string(id) + " " + xy(p)); }
    void fingerMove(int id, Vec2 p) override { log.push_back("move " + std::to_string(id) + " " + xy(p)); }
    void fingerUp(int id) override { log.push_back("up " + std::to_string(id)); }
    void key(const std::string& name, bool down) override { log.push_back("key " + name + (down ? " down" : " up")); }
    void mouseLook(Vec2 d) override { log.push_back("look " + xy(d)); }
};

// The expected positions further down are worked out from this 320 by 200 size.
WindowOptions offscreen() {
    WindowOptions o;
    o.videoDriver = "offscreen";
    o.width = 320;
    o.height = 200;
    return o;
}

// Zeroing the event leaves no modifier keys set; a test that needs Alt adds it afterwards.
SDL_Event keyEvent(SDL_Keycode k, bool down, int repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
}
// As in SDL, y counts down from the top. SDL_TOUCH_MOUSEID as which marks a click that SDL made up
// from a touch.
SDL_Event buttonEvent(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}
SDL_Event motionEvent(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
// SDL gives touches as fractions of the window from the top left: 0.5, 0.25 is pixel 160, 50 from
// the top, or 150 from the bottom, logged as "1600,1500".
SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

} // namespace

TEST(Window, EventsBecomeGameInputAndBackgroundPauses) {
    std::string err;
    auto w = Window::open(offscreen(), err);
    ASSERT_NE(w, nullptr) << err;
    EXPECT_STREQ(w->videoDriver(), "offscreen");
    ASSERT_EQ(w->width(), 320);
    ASSERT_EQ(w->height(), 200);
    Engine e;
    Recorder rec;
    struct Step {
        SDL_Event event;
        std::vector<std::string> expected;
    };
    // One window takes all steps in turn. W goes down first and is never released, so losing focus
    // has a key to let go. A click at y 20 lies at 200 - 20 - 0.5 = 179.5 from the bottom. Touch
    // 79 gets id 1 because touch 77 has given it back, while 78 still holds 2.
    const Step steps[] = {
        {keyEvent(SDLK_w, true), {"key w down"}},
        {keyEvent(SDLK_w, true, 1), {}}, // auto-repeat is not a new press
        {keyEvent(SDLK_ESCAPE, true), {"key escape down"}},
        {keyEvent(SDLK_ESCAPE, false), {"key escape up"}},
        {keyEvent(SDLK_SPACE, true), {"key space down"}},
        {keyEvent(SDLK_SPACE, false), {"key space up"}},
        {keyEvent(SDLK_LEFT, true), {"key left down"}},
        {keyEvent(SDLK_LEFT, false), {"key left up"}},
        // Mouse as finger 0, pixel centres counted from the lower-left corner.
        {buttonEvent(SDL_BUTTON_LEFT, true, 10, 20), {"down 0 105,1795"}},
        {motionEvent(30, 199, 20, 179), {"move 0 305,5"}},
        {buttonEvent(SDL_BUTTON_LEFT, false, 30, 199), {"up 0"}},
        {motionEvent(40, 40, 10, 10), {}},                                 // no button: nothing
        {buttonEvent(SDL_BUTTON_LEFT, true, 5, 5, SDL_TOUCH_MOUSEID), {}}, // SDL's copy of a touch
        // Right button held: relative motion looks around (up is positive).
        {buttonEvent(SDL_BUTTON_RIGHT, true, 50, 50), {}},
        {motionEvent(55, 47, 5, -3), {"look 50,30"}},
        {buttonEvent(SDL_BUTTON_RIGHT, false, 55, 47), {}},
        // Touches get ids from 1 up.
        {fingerEvent(SDL_FINGERDOWN, 77, 0.5f, 0.25f), {"down 1 1600,1500"}},
        {fingerEvent(SDL_FINGERDOWN, 78, 0.0f, 1.0f), {"down 2 0,0"}},
        {fingerEvent(SDL_FINGERMOTION, 77, 0.25f, 0.5f), {"move 1 800,1000"}},
        {fingerEvent(SDL_FINGERUP, 77, 0.25f, 0.5f), {"up 1"}},
        {fingerEvent(SDL_FINGERDOWN, 79, 0.1f, 0.1f), {"down 1 320,1800"}},
        // To the background: paused, and what was held is let go.
        {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {"key w up", "up 2", "up 1"}},
        {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {}},
        {windowEvent(SDL_WINDOWEVENT_MINIMIZED), {}},
        {windowEvent(SDL_WINDOWEVENT_RESTORED), {}},
    };
    // Paused after losing focus and after being minimised, and running again after the step that
    // follows each.
    const bool pausedAfter[] = {false, false, false, false, false, false, false, false, false,
                                false, false, false, false, false, false, false, false, false,
                                false, false, false, true,  false, true,  false};
    static_assert(std::size(steps) == std::size(pausedAfter));
    for (size_t i = 0; i < std::size(steps); ++i) {
        rec.log.clear();
        EXPECT_TRUE(w->handleEvent(steps[i].event, e, &rec)) << "step " << i;
        auto got = rec.log;
        auto want = steps[i].expected;
        // Losing focus releases several things at once, and their order does not matter to the
        // test, so both lists are sorted.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << "step " << i;
        EXPECT_EQ(e.paused(), pausedAfter[i]) << "step " << i;
    }
    // A false result asks the caller to stop; the steps above, even those that log nothing, must
    // return true.
    EXPECT_FALSE(w->handleEvent(windowEvent(SDL_WINDOWEVENT_CLOSE), e, &rec)) << "closing the window quits";
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(w->handleEvent(quit, e, &rec));
}

TEST(Window, ResizeUpdatesTheEngineScreenSize) {
    std::string err;
    auto w = Window::open(offscreen(), err);
    ASSERT_NE(w, nullptr) << err;
    Engine e;
    SDL_SetWindowSize(w->sdlWindow(), 400, 300);
    // The event carries no size, so the window has to ask SDL for the new one. The null sink shows
    // that resizing needs no game input.
    w->handleEvent(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), e, nullptr);
    EXPECT_EQ(w->width(), 400);
    EXPECT_EQ(e.screenWidth(), 400);
    EXPECT_EQ(e.screenHeight(), 300);
}

TEST(Window, FullscreenKeysSwitchTheWindowAndStayOutOfTheGame) {
    std::string err;
    auto w = Window::open(offscreen(), err);
    ASSERT_NE(w, nullptr) << err;
    Engine e;
    Recorder rec;
    SDL_Event altEnter = keyEvent(SDLK_RETURN, true);
    altEnter.key.keysym.mod = KMOD_LALT;
    struct Step {
        SDL_Event event;
        bool fullscreenAfter;
    };
    // Only a press switches, so releasing F11 leaves the mode alone. Alt+Enter and F11 share one
    // state: the last F11 undoes what Alt+Enter did.
    const Step steps[] = {
        {keyEvent(SDLK_F11, true), true},
        {keyEvent(SDLK_F11, false), true},
        {keyEvent(SDLK_F11, true), false},
        {keyEvent(SDLK_F11, false), false},
        {altEnter, true},
        {keyEvent(SDLK_F11, true), false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        w->handleEvent(steps[i].event, e, &rec);
        EXPECT_EQ(w->fullscreen(), steps[i].fullscreenAfter) << "step " << i;
    }
    // The log is not cleared between the steps, so this covers all of them, releases included.
    EXPECT_TRUE(rec.log.empty()) << rec.log.front();
    rec.log.clear();
    w->handleEvent(keyEvent(SDLK_RETURN, true), e, &rec);
    EXPECT_EQ(rec.log, std::vector<std::string>{"key return down"}) << "plain Return still reaches the game";
}

TEST(Window, LoopRunsFramesUntilAskedToStop) {
    Engine e;
    Renderer& r = e.addService(std::make_unique<Renderer>(e));
    Recorder rec;
    int frames = 0;
    WindowOptions o = offscreen();
    o.maxFps = 0;
    // The callback runs after a frame is drawn, so the renderer's stats already describe it. It
    // returns true for frames 1 and 2 and false for the third, which still counts.
    const int rc = runWindowed(e, o, &rec, [&] {
        EXPECT_TRUE(r.hasWindow());
        EXPECT_EQ(r.stats().width, static_cast<int>(320 * r.resolutionScale() + 0.5f)) << r.lastError();
        return ++frames < 3;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(e.time().frameCount, 3u);
    EXPECT_FALSE(r.hasWindow()) << "detached when the window closes";
    // Quitting from the game ends the loop as well.
    e.quit();
    // The engine remembers the quit, so the loop ends with 0 before the callback is called even
    // once.
    EXPECT_EQ(runWindowed(e, o, &rec, [&] { return ++frames < 100; }), 0);
    EXPECT_EQ(frames, 3) << "no frame after quit";
}

TEST(Window, FramesAreDrawnIntoTheWindowItself) {
    Engine e;
    e.addService(std::make_unique<Renderer>(e));
    e.loadSceneNow("tests/fixtures/render/lit_box.json");
    WindowOptions o = offscreen();
    o.maxFps = 0;
    // Declared outside the callback because the pixels are compared after the window has closed.
    // If the callback never ran, both would stay zero and the check would fail.
    unsigned char centre[4] = {}, corner[4] = {};
    runWindowed(e, o, nullptr, [&] {
        // What the player is about to see: the back buffer before the swap.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        // The middle of the 320 by 200 window. OpenGL counts rows from the bottom, so the second
        // read, at row 197, is near the top-left corner.
        glReadPixels(160, 100, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);
        glReadPixels(2, 197, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner);
        return false;
    });
    EXPECT_GT(centre[0], corner[0] + 60) << "the lit box in the middle, fog at the edge";
}
