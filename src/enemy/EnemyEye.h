#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace morva {

class Camera;

// Morva's sight, on her eye. Every frame it looks along the line from the eye
// to the player: what blocks it, whether the player is in the eye camera's
// view cone and within the squared range the difficulty and the player's
// crouching and hiding allow, and sets or clears her seePlayer.
class EnemyEye : public Behaviour {
public:
    int layerMask = 1024; // the layer that does not block sight; inverted at set-up
    ObjectRef myTransform;
    ObjectRef target; // the player's view: she sees the head, not the feet
    CompRef<Camera> cam;
    ObjectRef morva;
    float seeRange = 0; // squared distance
    ObjectRef playerCrouch;

    void start() override;
    void update() override;

    // The last look, in words, for --trace: "in view at 12.3 of 26.5",
    // "blocked by Wall", "outside the view cone", "out of range".
    std::string lastCheck() const;

private:
    bool partOfTarget(const GameObject& hit) const;
    enum class Look { None, Clear, Seen, Unseen, OutOfRange, OutOfView, Blocked };
    Look look_ = Look::None;
    float lookDistance_ = 0;
    ObjectRef blocker_;
};

} // namespace morva
