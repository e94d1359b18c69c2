/*
 * Keeps the list of animated components and advances the active ones every frame. Components enter
 * in awake() and leave on destruction; system_ points back to the system that lists them, so
 * repeated adds and removes do nothing.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace morva {

AnimatedComponent::~AnimatedComponent() {
    if (system_) system_->remove(*this);
}

void AnimatedComponent::awake() {
    if (system_) return;
    engine().service<AnimationSystem>().add(*this); // no service: this call fails, visibly in --verbose
}

void AnimatedComponent::onDestroy() {
    if (system_) system_->remove(*this);
}

void AnimationSystem::add(AnimatedComponent& c) {
    if (c.system_ == this) return;
    if (c.system_) c.system_->remove(c);
    c.system_ = this;
    players_.push_back(&c);
}

void AnimationSystem::remove(AnimatedComponent& c) {
    if (c.system_ != this) return;
    c.system_ = nullptr;
    // The slot is nulled, not erased, so a running loop keeps its indices: if A's event removes B
    // from A, B, C, then C is still reached at index 2. The next frame() drops the empty slots
    // before it loops.
    std::replace(players_.begin(), players_.end(), &c, static_cast<AnimatedComponent*>(nullptr));
}

size_t AnimationSystem::count() const {
    return static_cast<size_t>(std::count_if(players_.begin(), players_.end(), [](auto* p) { return p != nullptr; }));
}

void AnimationSystem::componentDestroyed(Component& c) {
    if (auto* a = dynamic_cast<AnimatedComponent*>(&c)) remove(*a);
}

void AnimationSystem::frame(float dt) {
    players_.erase(std::remove(players_.begin(), players_.end(), nullptr), players_.end());
    // By index: events and activations during the loop may add players.
    for (size_t i = 0; i < players_.size(); ++i) {
        AnimatedComponent* p = players_[i];
        if (!p || !p->isActiveAndEnabled() || p->gameObject().destroying()) continue;
        engine_.guarded(p, "animation", [&] { p->advance(dt); });
    }
}

} // namespace morva
