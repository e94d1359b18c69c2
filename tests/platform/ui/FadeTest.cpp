/*
 * Runs alpha fades frame by frame and checks the alpha after a known amount of time, for a
 * full-screen texture and for an image on a canvas. A fade is started with a target, a duration
 * and a flag for ignoring the time scale, and each engine frame then moves it along.
 */
#include "UiTestSupport.h"

namespace morva::test {
namespace {

struct FadeTest : UiTest {
    ScreenTexture& screen = e.createObject("BlackScreen").addComponent<ScreenTexture>();
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
};

TEST_F(FadeTest, FadesReachTheirLevelOnScaledAndUnscaledTime) {
    struct Case {
        const char* what;
        float timeScale;
        bool ignoreTimeScale;
        float afterOneSecond; // fade 1 → 0 over 2 s
        int framesToEnd;      // of 0.1 s
    };
    // At half speed ten frames of 0.1 s count as 0.5 s of the 2 s fade, which leaves 0.75, and the
    // end comes after 40 frames. A count of -1 marks a fade that never gets there.
    const std::vector<Case> cases{
        {"scaled, normal speed", 1, false, 0.5f, 20},
        {"scaled, half speed", 0.5f, false, 0.75f, 40},
        {"scaled, frozen", 0, false, 1.0f, -1},
        {"unscaled, frozen game", 0, true, 0.5f, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row has its own engine, so a changed time scale does not reach the next one.
        Engine eng;
        eng.addService(std::make_unique<UiService>(eng));
        ScreenTexture& t = eng.createObject("T").addComponent<ScreenTexture>();
        eng.setTimeScale(c.timeScale);
        t.color.a = 1;
        t.crossFadeAlpha(0, 2, c.ignoreTimeScale);
        for (int i = 0; i < 10; ++i) eng.frame(0.1f);
        EXPECT_NEAR(t.color.a, c.afterOneSecond, 1e-4);
        if (c.framesToEnd < 0) {
            for (int i = 0; i < 50; ++i) eng.frame(0.1f);
            EXPECT_EQ(t.color.a, 1.0f);
            EXPECT_TRUE(t.fading());
            continue;
        }
        // Stops one frame short of the end: for 20 frames, 10 have run and 9 follow, so some alpha
        // must be left.
        for (int i = 10; i < c.framesToEnd - 1; ++i) eng.frame(0.1f);
        EXPECT_GT(t.color.a, 0.0f);
        eng.frame(0.1f);
        EXPECT_EQ(t.color.a, 0.0f); // exactly the target at the end
        EXPECT_FALSE(t.fading());
    }
}

TEST_F(FadeTest, FadeInStartedDuringAFrameRunsTheSameAndStopsAtItsTarget) {
    screen.color.a = 0;
    screen.crossFadeAlpha(1, 0.5f, false);
    frames(3);
    // Three frames are 0.3 s of 0.5 s, hence 0.6.
    EXPECT_NEAR(screen.color.a, 0.6f, 1e-4);
    frames(10);
    EXPECT_EQ(screen.color.a, 1.0f);
    // Targets outside 0..1 stop at the edge.
    screen.crossFadeAlpha(-3, 0.2f, false);
    frames(5);
    EXPECT_EQ(screen.color.a, 0.0f);
}

TEST_F(FadeTest, ZeroDurationJumpsAndAHandSetAlphaStopsTheFade) {
    screen.color.a = 1;
    screen.crossFadeAlpha(0.25f, 0, false);
    EXPECT_EQ(screen.color.a, 0.25f);
    EXPECT_FALSE(screen.fading());

    screen.crossFadeAlpha(1, 1, false);
    frames(2);
    screen.color.a = 0; // a behaviour sets the alpha itself
    // The fade must notice that the alpha is no longer the one it set and give up, not pull it
    // back towards 1.
    frames(3);
    EXPECT_EQ(screen.color.a, 0.0f);
    EXPECT_FALSE(screen.fading());
}

TEST_F(FadeTest, CanvasImageFadesTheSameWay) {
    GameObject& canvas = pixelCanvas();
    Image& img = *imageAt(canvas, "Title", {0, 0, 100, 100}).getComponent<Image>();
    img.color.a = 0;
    img.crossFadeAlpha(1, 1, false);
    frames(4);
    EXPECT_NEAR(img.color.a, 0.4f, 1e-4);
    // An inactive image does not fade until it is shown again.
    img.gameObject().setActive(false);
    frames(3);
    // Still 0.4, the level after four of ten frames, so time spent inactive does not count.
    EXPECT_NEAR(img.color.a, 0.4f, 1e-4);
}

} // namespace
} // namespace morva::test
