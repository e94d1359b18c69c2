#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Service.h"

namespace morva {

class Engine;
class AnimationSystem;

// A component the animation service advances once per frame: the clip player
// and the state machine.
class AnimatedComponent : public Component {
public:
    ~AnimatedComponent() override;
    void awake() override;
    void onDestroy() override;

protected:
    friend class AnimationSystem;
    // One frame of scaled time; only called while active and enabled.
    virtual void advance(float dt) = 0;

private:
    AnimationSystem* system_ = nullptr;
};

// Advances every clip player and state machine after the behaviours' updates
// and sequences, in the order they first woke, with scaled frame time (a time
// scale of 0 freezes them). Add one to every engine that animates:
//   engine.addService(std::make_unique<AnimationSystem>(engine));
class AnimationSystem : public Service {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}
    const char* serviceName() const override { return "animation"; }

    void frame(float dt) override;
    void componentDestroyed(Component& c) override;

    void add(AnimatedComponent& c);
    void remove(AnimatedComponent& c);
    size_t count() const;

private:
    Engine& engine_;
    std::vector<AnimatedComponent*> players_; // null entries are compacted each frame
};

} // namespace morva
