/*
 * Spawns, moves and retires the particles in particles_. Each simulate call first advances the
 * emission cycle, so particles spawned there also move in that step, then integrates, collides and
 * recolours the live ones, and last reports hits to this object's behaviours. Timed emission,
 * bursts and emit() share spawn, which enforces maxParticles. stop() ends emission but leaves live
 * particles to age out, while disabling the component drops them at once.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/PhysicsWorld.h"

namespace morva {

namespace {

Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

// Calling it while already playing changes nothing. A fresh start rewinds the cycle and drops the
// fractional particle left over, but keeps live particles.
void ParticleSystem::play() {
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) { spawn(count); }

void ParticleSystem::spawn(int count) {
    if (count <= 0) return;
    Random& rnd = engine().random();
    const Transform& t = transform();
    const Vec3 origin = t.position();
    const Quat rot = t.rotation();
    // The cosine bounds the draw below: 25 degrees gives about 0.906, so cosT falls between 0.906
    // and 1. At 0 degrees every particle goes straight along +z, at 180 in any direction.
    const float cosSpread = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
    // Lowering maxParticles below the live count makes room negative, and the loop then spawns
    // nothing. With 995 live of 1000, a request for 10 yields 5.
    const int room = std::max(maxParticles, 0) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        // Uniform over the spherical cap around +z.
        const float cosT = 1.0f - rnd.value() * (1.0f - cosSpread);
        const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
        const float phi = rnd.range(0.0f, 6.2831853f);
        const Vec3 dir = rot * Vec3(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
        Particle p;
        p.position = origin + (shapeRadius > 0 ? rnd.insideUnitSphere() * shapeRadius : Vec3(0));
        p.velocity = dir * startSpeed;
        p.size = startSize;
        p.color = startColor;
        // The floor keeps age / lifetime in simulate from dividing by zero.
        p.lifetime = std::max(lifetime, 1e-3f);
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    if (playing_) {
        const float cycle = std::max(duration, 1e-3f);
        const float from = cycleTime_;
        float to = from + dt;
        // The interval is half open, so a burst lying exactly on the boundary between two steps
        // fires once, in the later one. A burst timed at or past the cycle length doesn't fire.
        auto burstsIn = [&](float a, float b) {
            if (!emissionEnabled) return;
            for (const Vec2& burst : bursts)
                if (burst.x >= a && burst.x < b) spawn(static_cast<int>(burst.y));
        };
        if (emissionEnabled) {
            // The fraction carries over, so low rates still emit at short steps: rate 10 with dt
            // 0.016 adds 0.16 a step, and the seventh step reaches 1.12, spawns one and keeps
            // 0.12.
            emitCarry_ += std::max(rate, 0.0f) * dt;
            const int n = static_cast<int>(std::floor(emitCarry_));
            emitCarry_ -= static_cast<float>(n);
            spawn(n);
        }
        if (to >= cycle) {
            burstsIn(from, cycle);
            if (loop) {
                // With a cycle of 5, a step of 0.3 from 4.9 first covers bursts in 4.9 to 5, then
                // wraps to 0.2 and covers 0 to 0.2.
                to = std::fmod(to - cycle, cycle);
                burstsIn(0, to);
                cycleTime_ = to;
            } else {
                cycleTime_ = cycle;
                playing_ = false;
            }
        } else {
            burstsIn(from, to);
            cycleTime_ = to;
        }
    }

    PhysicsWorld* world = collides ? engine().findService<PhysicsWorld>() : nullptr;
    const Vec3 g =
        (engine().findService<PhysicsWorld>() ? engine().service<PhysicsWorld>().gravity() : Vec3(0, -9.81f, 0)) *
        gravityModifier;
    const QueryTriggers triggers = collideWithTriggers ? QueryTriggers::Collide : QueryTriggers::Ignore;
    std::vector<ObjectRef> hitObjects;
    // Survivors are compacted in place: keep can't pass i, so no unread particle is overwritten
    // and the oldest-first order holds.
    size_t keep = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        // Velocity is updated before position, so this step's gravity already affects the path
        // tested for collision.
        p.velocity += g * dt;
        Vec3 next = p.position + p.velocity * dt;
        bool dies = false;
        if (world) {
            if (auto hit = world->linecast(p.position, next, collisionLayers, triggers)) {
                if (sendCollisionMessages && hit->gameObject &&
                    std::find(hitObjects.begin(), hitObjects.end(), ObjectRef(hit->gameObject)) == hitObjects.end())
                    hitObjects.emplace_back(hit->gameObject);
                if (killOnCollision) {
                    dies = true;
                } else {
                    const Vec3 n = hit->normal;
                    // Mirrors the velocity about the surface, then scales all of it: (3, -4, 0) on
                    // a floor with bounce 0.5 becomes (1.5, 2, 0). Bounce 0 stops the particle
                    // dead.
                    p.velocity = (p.velocity - 2.0f * glm::dot(p.velocity, n) * n) * std::clamp(bounce, 0.0f, 1.0f);
                    // The small offset along the normal keeps the next linecast from starting on
                    // the surface just hit. The rest of this step's travel is dropped.
                    next = hit->point + n * 0.001f;
                }
            }
        }
        if (dies) continue;
        p.position = next;
        if (colorOverLifetime) p.color = mix(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
        particles_[keep++] = p;
    }
    particles_.resize(keep);

    // Told after the move, once per object this frame, in the order they were hit.
    for (const ObjectRef& ref : hitObjects) {
        // Handlers run after the particle loop, so one that calls emit or clear can't disturb it.
        // The reference may have gone empty since the hit.
        GameObject* other = ref.get();
        if (!other) continue;
        std::vector<Behaviour*> listeners;
        for (auto& c : gameObject().components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled()) listeners.push_back(b);
        for (Behaviour* b : listeners) {
            // Fetched again for each listener, because an earlier handler may have destroyed the
            // object.
            GameObject* o = ref.get();
            if (!o) break;
            engine().guarded(b, "onParticleCollision", [&] { b->onParticleCollision(*o); });
        }
    }
}

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::update() { simulate(engine().time().deltaTime); }

// clang-format off
// clang-format off
MORVA_REGISTER(ParticleSystem,
               MORVA_FIELD(duration) MORVA_FIELD(loop) MORVA_FIELD(playOnAwake) MORVA_FIELD(emissionEnabled)
                   MORVA_FIELD(rate) MORVA_FIELD(bursts) MORVA_FIELD(lifetime) MORVA_FIELD(startSpeed)
                       MORVA_FIELD(spreadAngle) MORVA_FIELD(shapeRadius) MORVA_FIELD(gravityModifier)
                           MORVA_FIELD(startSize) MORVA_FIELD(startColor) MORVA_FIELD(colorOverLifetime)
                               MORVA_FIELD(endColor) MORVA_FIELD(maxParticles) MORVA_FIELD(collides)
                                   MORVA_FIELD(collisionLayers) MORVA_FIELD(collideWithTriggers) MORVA_FIELD(bounce)
                                       MORVA_FIELD(killOnCollision) MORVA_FIELD(sendCollisionMessages)
                                           MORVA_OP(play) MORVA_OP(stop) MORVA_OP(clear) MORVA_OP(emit))
// clang-format on
// clang-format on

} // namespace morva
