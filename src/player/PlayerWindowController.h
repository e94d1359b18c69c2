#pragma once
#include "platform/core/Behaviour.h"

namespace morva {

// A jump window: the player climbs out to the garden or back in. The player
// is switched off while a camera carries the view through the window, and
// reappears on the other side; Morva loses sight of the player at once.
class PlayerWindowController : public Behaviour {
public:
    ObjectRef player, morva, window, camIndoor, camOutdoor, PlayerOutPos, PlayerInPos, crouchButton, holeCollider;
    ObjectRef SoundOut, SoundIn; // the outdoor and the indoor ambience

    void jumpOut();
    void jumpIn();
    Sequence playerSpawnOutside();
    Sequence playerSpawnInside();

private:
    void leave(const ObjectRef& cam, const char* camClip);
    void arrive(const ObjectRef& place, const Vec3& euler, const ObjectRef& cam);
};

} // namespace morva
