// Render settings from scene files, fog falloff, quality levels: no GL needed.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneSections.h"
#include "platform/render/Renderer.h"

using namespace morva;
using nlohmann::json;

// Covers how render settings get their values and what follows from them, without drawing a frame.
// Parsing is checked on a bare RenderSettings: apply takes the JSON of one section, writes the
// fields and adds a line of text to a list for what it refuses. Fog is checked by setting fields
// by hand and asking fogFactor, where 1 means no fog and 0 means nothing but fog. The remaining
// tests go through an Engine, with the Renderer added before a scene loads, because loading resets
// the settings and brings in a resolution scale left waiting by a quality switch.
TEST(RenderSettings, SceneSectionAppliesGoodKeysAndNamesBadOnes) {
    RenderSettings s;
    std::vector<std::string> problems;
    s.apply(json::parse(R"({"fog": true, "fogColor": [0.2, 0.3, 0.4], "fogMode": "linear", "fogStartDistance": 2,
                            "fogEndDistance": 18, "ambientLight": "#102030", "grain": 0.5})"),
            problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(s.fog);
    EXPECT_EQ(s.fogColor, (Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_EQ(s.fogMode, FogMode::Linear);
    EXPECT_FLOAT_EQ(s.fogEndDistance, 18);
    // Green is the middle pair of hex digits: 0x20 is 32, and 32 / 255 is about 0.125.
    EXPECT_NEAR(s.ambientLight.g, 0x20 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(s.grain, 0.5f);

    struct Bad {
        const char* doc;
        const char* expected;
    };
    // The expected texts are only parts of the messages, so wording after them, such as the
    // allowed range, can change freely.
    const Bad bad[] = {
        {R"({"fog": 1})", "render.fog: expected true or false"},
        {R"({"fogDensity": "thick"})", "render.fogDensity: expected a number"},
        {R"({"fogDensity": -1})", "render.fogDensity: -1 is outside"},
        {R"({"fogMode": "cloudy"})", "render.fogMode: expected \"linear\""},
        {R"({"fogColor": [1, 2]})", "render.fogColor: expected a colour"},
        {R"({"fogg": true})", "render.fogg: unknown setting"},
    };
    for (const Bad& b : bad) {
        RenderSettings t;
        std::vector<std::string> p;
        t.apply(json::parse(b.doc), p);
        ASSERT_EQ(p.size(), 1u) << b.doc;
        EXPECT_NE(p[0].find(b.expected), std::string::npos) << p[0];
        // Fog is off by default, so for {"fog": 1} this also proves that a number is not taken as
        // true.
        EXPECT_FALSE(t.fog) << "a bad key changes nothing";
    }
    // check takes the whole scene document and finds "render" itself, unlike apply, which is given
    // the section's contents.
    EXPECT_EQ(SceneSections::check(json::parse(R"({"render": {"fogMode": 3}})")).size(), 1u);
    EXPECT_TRUE(SceneSections::check(json::parse(R"({"objects": []})")).empty());
}

TEST(RenderSettings, FogFactorByMode) {
    RenderSettings s;
    s.fogDensity = 0.1f;
    s.fogStartDistance = 5;
    s.fogEndDistance = 15;
    EXPECT_FLOAT_EQ(s.fogFactor(100), 1) << "fog off";
    s.fog = true;
    struct Case {
        FogMode mode;
        float d, expected;
    };
    // Linear falls from 1 at the start to 0 at the end: at 10 it is (15 - 10) / (15 - 5) = 0.5.
    // The squared mode at 20 gives (0.1 * 20)^2 = 4, hence exp(-4). Squaring alone would turn -3
    // into exp(-0.09), so the expected 1 shows that a negative distance counts as none.
    const Case cases[] = {
        {FogMode::Linear, 0, 1},
        {FogMode::Linear, 5, 1},
        {FogMode::Linear, 10, 0.5f},
        {FogMode::Linear, 15, 0},
        {FogMode::Linear, 40, 0},
        {FogMode::Exponential, 10, std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 10, std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 20, std::exp(-4.0f)},
        {FogMode::ExponentialSquared, -3, 1},
    };
    for (const Case& c : cases) {
        s.fogMode = c.mode;
        EXPECT_NEAR(s.fogFactor(c.d), c.expected, 1e-5f) << static_cast<int>(c.mode) << " at " << c.d;
    }
    // The end scene's fade drives the end distance to zero: everything is fog, nothing divides by zero.
    s.fogMode = FogMode::Linear;
    s.fogStartDistance = 0;
    s.fogEndDistance = 0;
    EXPECT_FLOAT_EQ(s.fogFactor(0.5f), 0);
}

TEST(RenderSettings, SceneLoadResetsAndReadsTheRenderSection) {
    Engine e;
    Renderer& r = e.addService(std::make_unique<Renderer>(e));
    // Switched on first, so that finding it off after the load can only be the work of the reset.
    r.setFog(true);
    e.loadSceneNow("tests/fixtures/render/empty.json");
    EXPECT_FALSE(r.fog()) << "a scene without a render section starts from the defaults";
    e.loadSceneNow("tests/fixtures/render/foggy.json");
    EXPECT_TRUE(r.fog());
    EXPECT_EQ(r.settings().fogMode, FogMode::Linear);
    EXPECT_FLOAT_EQ(r.settings().fogEndDistance, 18);
}

TEST(QualityLevels, SwitchingChangesResolutionScaleShadowsAndLights) {
    Engine e;
    Renderer& r = e.addService(std::make_unique<Renderer>(e));
    EXPECT_EQ(r.qualityLevel(), 1);
    const float medium = r.resolutionScale();
    r.setQualityLevel(0, true);
    EXPECT_EQ(r.qualityLevel(), 0);
    EXPECT_LT(r.resolutionScale(), medium);
    EXPECT_FALSE(r.quality().shadows);
    r.setQualityLevel(2, true);
    EXPECT_FLOAT_EQ(r.resolutionScale(), 1.0f);
    EXPECT_TRUE(r.quality().shadows);
    EXPECT_GT(r.quality().pixelLightCount, qualityLevels()[0].pixelLightCount);

    // Without the expensive changes the level switches now, the resolution at the next scene load.
    r.setQualityLevel(0, false);
    EXPECT_EQ(r.qualityLevel(), 0);
    EXPECT_FALSE(r.quality().shadows);
    // Still the 1.0 of level 2: shadows follow the new level at once, while the scale waits for
    // the load below.
    EXPECT_FLOAT_EQ(r.resolutionScale(), 1.0f);
    e.loadSceneNow("tests/fixtures/render/empty.json");
    EXPECT_FLOAT_EQ(r.resolutionScale(), qualityLevels()[0].resolutionScale);

    r.setQualityLevel(7, true);
    EXPECT_EQ(r.qualityLevel(), 2) << "clamped";
    r.setQualityLevel(-3, true);
    EXPECT_EQ(r.qualityLevel(), 0);
}
