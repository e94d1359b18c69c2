#pragma once
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace morva {

// Sound zones react to the player's capsule only.
inline bool isPlayer(const Collider& other) { return other.gameObject().tag() == "Player"; }

} // namespace morva
