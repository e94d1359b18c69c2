#pragma once
#include "platform/nav/NavGeometry.h"

namespace morva {

class Engine;

// The geometry the walkable area is built from: every enabled, solid,
// unmoving collider and every walkable source on an active object, in
// creation order. Left out: objects under a NavMeshModifier that ignores
// them, and anything that moves by itself (objects carrying an agent, an obstacle
// or a character controller, and their children), since obstacles carve and agents walk.
NavGeometry gatherSceneGeometry(const Engine& engine);

} // namespace morva
