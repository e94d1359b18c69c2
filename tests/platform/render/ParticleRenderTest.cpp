// Particles drawn as soft sprites that face the camera, in their colour of the moment.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

using namespace morva;

namespace {

struct ParticleScene {
    Engine e;
    Renderer* r;
    ParticleScene() {
        e.setScreenSize(160, 120);
        r = &e.addService(std::make_unique<Renderer>(e));
        e.loadSceneNow("tests/fixtures/render/particles.json");
        e.frame(0.0f);
    }
    PixelImage capture() {
        PixelImage img;
        EXPECT_TRUE(r->capture(img)) << r->lastError();
        return img;
    }
};

} // namespace

TEST(ParticleRender, SpritesFaceTheCameraFromEverySide) {
    ParticleScene s;
    s.e.findAny("Sparks")->setActive(false);
    Transform& cam = s.e.findAny("Main Camera")->transform();
    struct Case {
        Vec3 euler;
    };
    // A sprite of 1 m five metres ahead covers the same disc whichever way the camera turns.
    for (const Case& c : {Case{{0, 0, 0}}, Case{{0, 90, 0}}, Case{{-60, 200, 0}}, Case{{30, -45, 70}}}) {
        cam.setEulerAngles(c.euler);
        const Vec3 ahead = cam.position() + cam.forward() * 5.0f;
        s.r->drawParticles({ahead}, {1.0f}, {{0.2f, 1.0f, 0.2f, 1}});
        const PixelImage img = s.capture();
        EXPECT_EQ(s.r->stats().particles, 1);
        const Color centre = img.pixel(80, 60);
        EXPECT_GT(centre.g, 0.8f) << "yaw " << c.euler.y;
        EXPECT_GT(centre.g, centre.r + 0.3f) << "its own colour (the grading desaturates a little)";
        // Diameter 1 m at 5 m with a 60 degree view: about 21 px across; soft edge inside that.
        const Color inside = img.pixel(80 + 3, 60);
        const Color outside = img.pixel(80 + 14, 60);
        EXPECT_GT(inside.g, 0.5f) << "yaw " << c.euler.y;
        EXPECT_LT(outside.g, 0.02f) << "yaw " << c.euler.y;
        EXPECT_NEAR(img.pixel(80, 60 + 3).g, inside.g, 0.1f) << "round, not a strip";
    }
    // Extra sprites last one frame only.
    s.capture();
    EXPECT_EQ(s.r->stats().particles, 0);
}

TEST(ParticleRender, ColourFollowsTheLifetimeAndInactiveSystemsVanish) {
    ParticleScene s;
    auto* sparks = s.e.findAny("Sparks");
    auto* ps = sparks->getComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    ps->emit(1);
    struct Case {
        float age;
        bool redder;
    };
    float age = 0;
    for (const Case& c : {Case{0.1f, true}, Case{0.9f, false}}) {
        s.e.frame(c.age - age);
        age = c.age;
        const PixelImage img = s.capture();
        EXPECT_EQ(s.r->stats().particles, 1);
        const Color px = img.pixel(80, 60);
        if (c.redder) EXPECT_GT(px.r, px.b + 0.5f) << "young spark is red";
        else EXPECT_GT(px.b, px.r + 0.5f) << "old spark is blue";
    }
    sparks->setActive(false);
    const PixelImage img = s.capture();
    EXPECT_EQ(s.r->stats().particles, 0);
    EXPECT_LT(img.pixel(80, 60).b, 0.02f);
}
