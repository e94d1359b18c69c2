/*
 * Holds a playing flag and a list of particles: clear empties the list without changing the flag,
 * and emit, simulate, spawn and update do nothing.
 */
#include "platform/physics/ParticleSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void ParticleSystem::play() { playing_ = true; }
void ParticleSystem::stop() { playing_ = false; }
void ParticleSystem::clear() { particles_.clear(); }
void ParticleSystem::emit(int) {}
void ParticleSystem::simulate(float) {}
void ParticleSystem::spawn(int) {}
void ParticleSystem::onEnable() {}
void ParticleSystem::onDisable() {}
void ParticleSystem::update() {}

MORVA_REGISTER(ParticleSystem, MORVA_FIELD(duration))

} // namespace morva
