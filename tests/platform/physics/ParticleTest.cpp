// Particle emission and the collision messages particles bring back.
#include "PhysicsTestSupport.h"
#include "platform/particles/ParticleSystem.h"

namespace morva::phystest {
namespace {

struct Spray {
    explicit Spray(PhysWorld& w) : obj(w.engine.createObject("Spray")) {
        obj.transform().setLocalPosition({0, 1, 0});
        ps = &obj.addComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->rate = 0;
        ps->lifetime = 0.5f;
        ps->startSpeed = 10;
        ps->spreadAngle = 0;
        log = &obj.addComponent<PhysTestLog>();
    }
    GameObject& obj;
    ParticleSystem* ps;
    PhysTestLog* log;
};

TEST(Particles, RateBurstLifetimeAndEmissionSwitch) {
    PhysWorld w;
    Spray s(w);
    s.ps->bursts = {{0, 20}};
    s.ps->duration = 1;
    s.ps->play();
    EXPECT_TRUE(s.ps->isPlaying());
    w.step();
    EXPECT_EQ(s.ps->particleCount(), 20u);
    w.step(30); // past the lifetime
    EXPECT_EQ(s.ps->particleCount(), 0u);
    // 50 a second for one second, gone half a second after the last.
    s.ps->bursts.clear();
    s.ps->rate = 50;
    w.step(50);
    EXPECT_NEAR(static_cast<float>(s.ps->particleCount()), 25, 2);
    s.ps->emissionEnabled = false;
    w.step(30);
    EXPECT_EQ(s.ps->particleCount(), 0u);
    EXPECT_TRUE(s.ps->isPlaying()) << "playing, just not emitting";
    s.ps->emissionEnabled = true;
    s.ps->stop();
    EXPECT_FALSE(s.ps->isPlaying());
    w.step(10);
    EXPECT_EQ(s.ps->particleCount(), 0u);
    // Speed along the object's forward axis, pulled down by gravity.
    s.ps->gravityModifier = 1;
    s.ps->emit(1);
    w.step(10);
    ASSERT_EQ(s.ps->particleCount(), 1u);
    const Particle& p = s.ps->particles().front();
    EXPECT_NEAR(p.position.z, 10 * 0.2f, 0.05f);
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.2f, 0.05f);
}

TEST(Particles, CollideByLayerAndTellTheSystemsObject) {
    PhysWorld w;
    w.box("Glass", {0, 1, 1}, {2, 2, 0.1f}, false, 0); // not in the mask: passed through
    w.box("Target", {0, 1, 3}, {2, 2, 0.1f}, false, 9);
    Spray s(w);
    s.ps->collides = true;
    s.ps->sendCollisionMessages = true;
    s.ps->collisionLayers = layerBit(9);
    s.ps->rate = 100;
    s.ps->play();
    w.step(25);
    EXPECT_GT(s.log->count("particle Target"), 5);
    EXPECT_EQ(s.log->count("particle Glass"), 0);
    for (const Particle& p : s.ps->particles()) EXPECT_LT(p.position.z, 3) << "killed where they hit";
    // Without messages asked for, nothing is told.
    s.log->clear();
    s.ps->sendCollisionMessages = false;
    w.step(10);
    EXPECT_TRUE(s.log->events.empty());
}

} // namespace
} // namespace morva::phystest
