#pragma once

namespace morva {

class Collider;
class GameObject;

// A door's own solid collider, not the trigger round its swing.
Collider* leafCollider(GameObject& door);

} // namespace morva
