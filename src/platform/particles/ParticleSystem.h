#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Layers.h"

namespace morva {

// One live particle, in world space. color already includes the colour over
// lifetime; size is the diameter in world units.
struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    float size = 1;
    Color color;
    float age = 0;
    float lifetime = 1;
};

// Emits particles from its object's position into a cone around its forward
// (+z) axis and moves them every frame. Particles may collide with colliders
// on collisionLayers; with sendCollisionMessages the behaviours on this
// object hear onParticleCollision(other) once per frame for every object hit.
// Randomness comes from the engine's random source, so runs repeat.
class ParticleSystem : public Component {
public:
    float duration = 5; // one emission cycle, seconds
    bool loop = true;
    bool playOnAwake = true; // starts whenever the object becomes active
    bool emissionEnabled = true;
    float rate = 10;          // particles per second
    std::vector<Vec2> bursts; // (time into the cycle, count)
    float lifetime = 5;
    float startSpeed = 5;
    float spreadAngle = 25;    // half-angle of the emission cone, degrees
    float shapeRadius = 0;     // particles start this far around the origin at most
    float gravityModifier = 0; // times the world gravity
    float startSize = 1;
    Color startColor;
    bool colorOverLifetime = false;
    Color endColor{1, 1, 1, 0};
    int maxParticles = 1000;
    bool collides = false;
    int collisionLayers = kAllLayers;
    bool collideWithTriggers = false;
    float bounce = 0; // fraction of speed kept off a surface
    bool killOnCollision = true;
    bool sendCollisionMessages = false;

    void play();
    void stop();  // stops emitting; live particles run out
    void clear(); // removes live particles
    // Emitting: from play() until stop(), or until the cycle ends without loop.
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    void emit(int count);
    float cycleTime() const { return cycleTime_; }

    // For drawing: the live particles, oldest first.
    const std::vector<Particle>& particles() const { return particles_; }
    size_t particleCount() const { return particles_.size(); }

    // Advances by dt (called every frame with the scaled frame time).
    void simulate(float dt);

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void spawn(int count);
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
};

} // namespace morva
