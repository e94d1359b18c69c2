// Draws small scenes into an offscreen image (EGL surfaceless on the software
// rasteriser) and checks what came out where.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <stb_image.h>
#include <unistd.h>

#include <epoxy/gl.h>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/UiDrawList.h"

using namespace morva;
namespace fs = std::filesystem;

namespace {

float luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

struct Scene {
    Engine e;
    Renderer* r;
    UiDrawList ui;
    explicit Scene(const char* file, int w = 640, int h = 360) {
        e.setScreenSize(w, h);
        r = &e.addService(std::make_unique<Renderer>(e));
        e.loadSceneNow(file);
        e.frame(0.02f);
        r->setUiSource(&ui);
    }
    PixelImage capture() {
        PixelImage img;
        EXPECT_TRUE(r->capture(img)) << r->lastError();
        return img;
    }
};

void expectColor(const PixelImage& img, int x, int y, Color want, float tol, const char* what) {
    const Color c = img.pixel(x, y);
    EXPECT_NEAR(c.r, want.r, tol) << what << " at " << x << "," << y;
    EXPECT_NEAR(c.g, want.g, tol) << what << " at " << x << "," << y;
    EXPECT_NEAR(c.b, want.b, tol) << what << " at " << x << "," << y;
}

} // namespace

TEST(OffscreenRender, LitBoxInFogWithInterfaceOnTop) {
    Scene s("tests/fixtures/render/lit_box.json");
    s.ui.items.push_back({UiDrawItem::Kind::Quad, {20, 20}, {120, 80}, {0.9f, 0.1f, 0.1f, 1}});
    UiDrawItem text;
    text.kind = UiDrawItem::Kind::Text;
    text.min = {300, 280};
    text.max = {620, 350};
    text.text = "MORVA";
    text.fontSize = 48;
    text.color = {1, 1, 1, 1};
    s.ui.items.push_back(text);
    const PixelImage img = s.capture();
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 360);

    // Far away everything has gone into the fog (the wall at 45 m and the background alike).
    const Color fog = s.r->settings().fogColor;
    expectColor(img, 90, 250, fog, 0.04f, "far wall in fog");
    // The lamp makes the box's near face clearly brighter than the fog around it.
    const Color box = img.pixel(320, 180);
    EXPECT_GT(luminance(box), luminance(fog) + 0.25f) << "box " << box.r << "," << box.g << "," << box.b;
    // The interface sits on top, untouched by fog, grading or vignette.
    expectColor(img, 70, 50, {0.9f, 0.1f, 0.1f, 1}, 0.01f, "interface quad");
    expectColor(img, 130, 50, fog, 0.05f, "just right of the quad");
    // White text: some of its pixels are white, the rest of the strip is not.
    int white = 0;
    for (int y = 280; y < 350; ++y)
        for (int x = 300; x < 620; ++x) white += luminance(img.pixel(x, y)) > 0.95f;
    EXPECT_GT(white, 400) << "text drawn";
    int whiteOutside = 0;
    for (int x = 0; x < 300; ++x) whiteOutside += luminance(img.pixel(x, 320)) > 0.95f;
    EXPECT_EQ(whiteOutside, 0);
    EXPECT_EQ(s.r->stats().uiItems, 2);
    EXPECT_GE(s.r->stats().objectsDrawn, 2);

    // The same box without its lamp is dark: the light, not ambient, lit it.
    s.e.findAny("Lamp")->getComponent<Light>()->setEnabled(false);
    const PixelImage dark = s.capture();
    EXPECT_LT(luminance(dark.pixel(320, 180)), luminance(box) * 0.5f);
    // And with fog off the far white wall shows.
    s.r->setFog(false);
    const PixelImage clear = s.capture();
    EXPECT_GT(luminance(clear.pixel(90, 250)), 0.8f) << "the white wall";
}

TEST(OffscreenRender, BackFacesAreCulledAndDisabledRenderersVanish) {
    Scene s("tests/fixtures/render/plane_sides.json", 160, 120);
    PixelImage img = s.capture();
    EXPECT_GT(luminance(img.pixel(80, 60)), 0.9f) << "plane seen from above";
    auto& cam = s.e.findAny("Main Camera")->transform();
    cam.setPosition({0, -3, 0});
    cam.setEulerAngles({-90, 0, 0});
    img = s.capture();
    EXPECT_LT(luminance(img.pixel(80, 60)), 0.05f) << "a plane has no underside";
    cam.setPosition({0, 3, 0});
    cam.setEulerAngles({90, 0, 0});
    s.e.findAny("Floor")->getComponent<MeshRenderer>()->setEnabled(false);
    img = s.capture();
    EXPECT_LT(luminance(img.pixel(80, 60)), 0.05f) << "disabled renderer drawn";
}

TEST(OffscreenRender, QualityLevelSetsTheSceneResolution) {
    Scene s("tests/fixtures/render/lit_box.json", 640, 360);
    struct Case {
        int level;
        int width, height;
    };
    for (const Case& c : {Case{0, 320, 180}, Case{2, 640, 360}}) {
        s.r->setQualityLevel(c.level, true);
        PixelImage img = s.capture();
        EXPECT_EQ(s.r->stats().width, c.width);
        EXPECT_EQ(s.r->stats().height, c.height);
        EXPECT_EQ(img.width, 640) << "the picture keeps the screen size";
    }
}

TEST(OffscreenRender, ScreenshotWritesAPngTopRowFirst) {
    Scene s("tests/fixtures/render/lit_box.json", 320, 180);
    s.ui.items.push_back({UiDrawItem::Kind::Quad, {0, 0}, {40, 30}, {0.1f, 0.9f, 0.2f, 1}});
    const fs::path out = fs::temp_directory_path() / "morva_render_shot.png";
    fs::remove(out);
    ASSERT_TRUE(s.r->screenshot(out.string())) << s.r->lastError();
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(out.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
    // The quad sits at the lower-left corner of the screen: the last rows of the file.
    const unsigned char* bottomLeft = px + (static_cast<size_t>(h - 5) * static_cast<size_t>(w) + 5) * 4;
    const unsigned char* topLeft = px + (5 * static_cast<size_t>(w) + 5) * 4;
    EXPECT_NEAR(bottomLeft[1], 230, 3);
    EXPECT_LT(topLeft[1], 100);
    stbi_image_free(px);

    EXPECT_FALSE(s.r->screenshot("/nonexistent-folder/shot.png"));
    EXPECT_NE(s.r->lastError().find("/nonexistent-folder/shot.png"), std::string::npos) << s.r->lastError();
}

TEST(OffscreenRender, FullScreenFadeDarkensTheSceneAndHidesItWhenOpaque) {
    Scene s("tests/fixtures/render/lit_box.json", 320, 180);
    const Color box = s.capture().pixel(160, 90);
    ASSERT_GT(luminance(box), 0.3f);
    // A half-faded black screen with a red marker drawn over it.
    s.ui.items.push_back({UiDrawItem::Kind::Quad, {0, 0}, {320, 180}, {0, 0, 0, 0.5f}});
    s.ui.items.push_back({UiDrawItem::Kind::Quad, {0, 0}, {20, 20}, {1, 0, 0, 1}});
    PixelImage img = s.capture();
    expectColor(img, 160, 90, {box.r * 0.5f, box.g * 0.5f, box.b * 0.5f, 1}, 0.02f, "half faded");
    expectColor(img, 10, 10, {1, 0, 0, 1}, 0.01f, "marker over the fade");
    EXPECT_EQ(s.r->stats().uiItems, 2);
    // Fully black: nothing of the 3D view is drawn, the marker still is.
    s.ui.items[0].color.a = 1;
    img = s.capture();
    expectColor(img, 160, 90, {0, 0, 0, 1}, 0.005f, "black screen");
    expectColor(img, 10, 10, {1, 0, 0, 1}, 0.01f, "marker over black");
    EXPECT_EQ(s.r->stats().objectsDrawn, 0);
    // A fade that leaves a strip of the screen open is an ordinary quad: the strip shows the scene.
    s.ui.items[0].max.x = 200;
    img = s.capture();
    expectColor(img, 160, 90, {0, 0, 0, 1}, 0.005f, "under the partial fade");
    EXPECT_GT(s.r->stats().objectsDrawn, 0);
}

// Writes what the fixture scenes look like for a person to judge (not a check).
TEST(OffscreenRender, DISABLED_WriteLookImages) {
    Scene s("tests/fixtures/render/lit_box.json", 1280, 720);
    for (int q = 0; q < 3; ++q) {
        s.r->setQualityLevel(q, true);
        s.r->screenshot("/tmp/morva_lit_box_q" + std::to_string(q) + ".png");
    }
}

TEST(OffscreenRender, EachLampReachingAnObjectAddsItsLight) {
    // One box lit by a single lamp, the other by three: the shader summing
    // fewer lights for the first must not lose any for the second.
    Scene s("tests/fixtures/render/lamps.json");
    s.r->setQualityLevel(1, true);
    const PixelImage all = s.capture();
    const float left = luminance(all.pixel(172, 180)), right = luminance(all.pixel(468, 180));
    EXPECT_GT(left, 0.2f);
    EXPECT_GT(right, 0.2f);
    struct Case {
        const char* lamp;
        int x; // the box it lights
        float lit;
    };
    const Case cases[] = {
        {"LeftLamp", 172, left}, {"RightLamp1", 468, right}, {"RightLamp2", 468, right}, {"RightLamp3", 468, right}};
    for (const Case& c : cases) {
        Light* lamp = s.e.findAny(c.lamp)->getComponent<Light>();
        lamp->setEnabled(false);
        const PixelImage without = s.capture();
        EXPECT_LT(luminance(without.pixel(c.x, 180)), c.lit - 0.03f) << c.lamp << " off";
        // The other box keeps its own light.
        const int other = c.x == 172 ? 468 : 172;
        EXPECT_NEAR(luminance(without.pixel(other, 180)), luminance(all.pixel(other, 180)), 0.01f) << c.lamp << " off";
        lamp->setEnabled(true);
    }
}

TEST(OffscreenRender, ObjectsKeepTheLightsThatLightThemMost) {
    // Two dim lamps right by the box and a brighter torch at the camera: with
    // room for two lights the box keeps the torch and drops a lamp; with room
    // for four it sums all three.
    Scene s("tests/fixtures/render/torch_and_lamps.json");
    Light* torch = s.e.findAny("Main Camera")->getComponent<Light>();
    // Mean over a patch of the box's face: the grain is left out.
    auto face = [&] {
        const PixelImage img = s.capture();
        float sum = 0;
        for (int y = 170; y < 190; ++y)
            for (int x = 310; x < 330; ++x) sum += luminance(img.pixel(x, y));
        return sum / 400;
    };
    float lit[2] = {};
    for (int q = 0; q < 2; ++q) {
        s.r->setQualityLevel(q, true);
        lit[q] = face();
        torch->setEnabled(false);
        const float noTorch = face();
        torch->setEnabled(true);
        EXPECT_GT(lit[q], noTorch + 0.1f) << "quality " << q << ": the torch lights the box";
    }
    EXPECT_GT(lit[1], lit[0] + 0.004f) << "the second lamp only at quality 1";
}

// With two lights an object (low quality), a long wall keeps the lamp of the
// part the camera sees, not brighter ones that reach only its far end.
TEST(OffscreenRender, FewLightsGoToWhatTheCameraSees) {
    Scene s("tests/fixtures/render/long_wall.json");
    Light* lamp = s.e.findAny("NearLamp")->getComponent<Light>();
    for (int q = 0; q < 2; ++q) {
        s.r->setQualityLevel(q, true);
        const float lit = luminance(s.capture().pixel(320, 180));
        lamp->setEnabled(false);
        const float dark = luminance(s.capture().pixel(320, 180));
        lamp->setEnabled(true);
        EXPECT_GT(lit, dark + 0.1f) << "quality " << q << ": the near lamp lights the wall in view";
    }
}

// The brightness curve bends the finished 3D view (display values to the
// power of its exponent) and leaves the interface drawn over it alone; 50 is
// the picture as drawn, values past the ends hold at the ends.
TEST(OffscreenRender, BrightnessBendsTheSceneNotTheInterface) {
    Scene s("tests/fixtures/render/lit_box.json", 320, 180);
    s.ui.items.push_back({UiDrawItem::Kind::Quad, {0, 0}, {20, 20}, {0.5f, 0.25f, 0.75f, 1}});
    const Color box = s.capture().pixel(160, 90);
    ASSERT_GT(luminance(box), 0.1f);
    ASSERT_LT(luminance(box), 0.9f);
    const struct {
        int set, stored;
        float exponent;
    } cases[] = {{50, 50, 1.0f}, {100, 100, 0.5f}, {0, 0, 2.0f}, {75, 75, 0.70711f}, {150, 100, 0.5f}, {-3, 0, 2.0f}};
    for (const auto& c : cases) {
        s.r->setBrightness(c.set);
        EXPECT_EQ(s.r->brightness(), c.stored);
        EXPECT_NEAR(Renderer::displayGammaFor(c.set), c.exponent, 1e-4f) << c.set;
        const PixelImage img = s.capture();
        const Color want{std::pow(box.r, c.exponent), std::pow(box.g, c.exponent), std::pow(box.b, c.exponent), 1};
        expectColor(img, 160, 90, want, 0.012f, ("brightness " + std::to_string(c.set)).c_str());
        expectColor(img, 10, 10, {0.5f, 0.25f, 0.75f, 1}, 0.01f, "interface");
    }
}

// The frame-time readout is off until asked for, then drawn in the top-left
// corner only.
TEST(OffscreenRender, FrameTimeReadoutInTheCornerWhenAsked) {
    Scene s("tests/fixtures/render/lit_box.json", 320, 180);
    s.r->settings().grain = 0; // the frames then differ by the dither alone
    for (int i = 0; i < 40; ++i) s.e.frame(1.0f / 60);
    const PixelImage off = s.capture();
    s.r->setShowFrameTime(true);
    for (int i = 0; i < 40; ++i) s.e.frame(1.0f / 60);
    const PixelImage on = s.capture();
    auto changed = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Color a = off.pixel(x, y), b = on.pixel(x, y);
                n += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.05f;
            }
        return n;
    };
    EXPECT_GT(changed(0, 160, 120, 180), 100) << "the readout at the top left";
    EXPECT_EQ(changed(0, 0, 320, 140), 0) << "nothing else";
}

// Below high quality, scene textures larger than the level allows load as
// their first mip level (a box filter of each 2x2 block); interface textures
// and textures within the limit load as stored, and a new limit reloads.
TEST(OffscreenRender, SceneTexturesLoadWithinTheLevelsSize) {
    const fs::path dir = fs::temp_directory_path() / ("morva_texture_limit_" + std::to_string(::getpid()));
    fs::create_directories(dir / "textures");
    auto write = [&](const char* name, int w, int h) {
        PixelImage img;
        img.width = w;
        img.height = h;
        img.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
        for (size_t i = 0; i < img.rgba.size(); i += 8) img.rgba[i] = 0; // red 0 and 255 in turn along a row
        std::string error;
        ASSERT_TRUE(img.writePng((dir / "textures" / name).string(), error)) << error;
    };
    write("big.png", 512, 128);
    write("small.png", 128, 64);
    Scene s("tests/fixtures/render/empty.json", 64, 64);
    ASSERT_TRUE(s.r->ensureContext()) << s.r->lastError();
    Assets assets;
    assets.addRoot(dir);
    TextureCache cache(assets);
    const struct {
        int limit;
        const char* name;
        bool scene;
        int w, h;
    } cases[] = {
        {0, "textures/big.png", true, 512, 128},    {256, "textures/big.png", true, 256, 64},
        {100, "textures/big.png", true, 64, 16},    {256, "textures/small.png", true, 128, 64},
        {256, "textures/big.png", false, 512, 128}, {0, "textures/big.png", true, 512, 128},
    };
    for (const auto& c : cases) {
        cache.setSceneSizeLimit(c.limit);
        const TextureCache::Entry& e = cache.get(c.name, c.scene);
        EXPECT_FALSE(e.fallback) << c.name;
        EXPECT_EQ(e.width, c.w) << c.name << " at " << c.limit << (c.scene ? " (scene)" : " (interface)");
        EXPECT_EQ(e.height, c.h) << c.name << " at " << c.limit;
        GLint level0 = 0;
        glBindTexture(GL_TEXTURE_2D, e.id);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &level0);
        EXPECT_EQ(level0, c.w) << c.name << " as uploaded";
    }
    // The halved texels are the mean of their 2x2 blocks: red 0 and 255 give the middle.
    cache.setSceneSizeLimit(256);
    std::vector<unsigned char> texels(256 * 64 * 4);
    glBindTexture(GL_TEXTURE_2D, cache.get("textures/big.png", true).id);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_NEAR(texels[0], 128, 1);
    EXPECT_EQ(texels[1], 255);
    cache.release();
    fs::remove_all(dir);
}

// The greybox draws every object in one grey whatever its colour, at every
// quality level, and gives the colours back when switched off.
TEST(OffscreenRender, GreyboxDrawsEveryObjectInOneGrey) {
    Scene s("tests/fixtures/render/lit_box.json", 320, 180);
    s.r->settings().grain = 0;
    auto* box = s.e.findAny("Box")->getComponent<MeshRenderer>();
    box->color = {0.9f, 0.1f, 0.1f, 1};
    const Color red = s.capture().pixel(160, 90);
    ASSERT_GT(red.r, red.b + 0.2f);
    s.r->setGreybox(true);
    for (int q = 0; q < 3; ++q) {
        s.r->setQualityLevel(q, true);
        box->color = {0.9f, 0.1f, 0.1f, 1};
        const Color a = s.capture().pixel(160, 90);
        box->color = {0.1f, 0.1f, 0.9f, 1};
        expectColor(s.capture(), 160, 90, a, 0.01f, "the same grey for a red and a blue box");
        EXPECT_NEAR(a.r, a.b, 0.12f) << "quality " << q << ": grey under a warm lamp";
        EXPECT_GT(luminance(a), 0.1f) << "quality " << q << ": still lit";
    }
    s.r->setGreybox(false);
    s.r->setQualityLevel(1, true);
    box->color = {0.9f, 0.1f, 0.1f, 1};
    const Color back = s.capture().pixel(160, 90);
    EXPECT_GT(back.r, back.b + 0.2f);
}
