#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// The crouch button. For now whether the player crouches, which shortens
// Morva's sight, and the forced return to standing a capture or a death
// needs: the player is always picked up standing.
class playerCrawl : public Behaviour {
public:
    ObjectRef player;            // carries FPSControllerNEW and the capsule mover
    ObjectRef playerHead;        // the head and camera
    ObjectRef soundHolder;       // carries soundEffects
    bool PlayerHukarSig = false; // true while crouched

    void start() override;
    void standUp();

    static constexpr float kStandingHeight = 2.76f;

private:
    Vec3 standingHead_{0, 0, 0}; // the head where the scene puts it, standing
};

} // namespace morva
