/*
 * Turns the active objects of a scene into the triangles that the walkable area is built from. The
 * engine's object list is walked once; an object with an enabled collider or walkable source has
 * its role settled first, by climbing its parents, and that one role then applies to all its
 * components. Their world triangles go into the result with the role's area, as closed solids or
 * as loose surfaces.
 */
#include "platform/nav/NavSceneGeometry.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace morva {

namespace {

struct BuildRole {
    bool skip = false;
    int area = 0;
};

BuildRole roleOf(const GameObject& obj) {
    BuildRole role;
    bool areaSet = false;
    // The climb goes on after an area is found, since a moving object higher up must still drop
    // this one.
    for (const GameObject* o = &obj; o; o = o->parent()) {
        if (o->getComponent<NavMeshAgent>() || o->getComponent<NavMeshObstacle>() ||
            o->getComponent<CharacterController>()) {
            role.skip = true;
            return role;
        }
        const NavMeshModifier* m = o->getComponent<NavMeshModifier>();
        // The nearest enabled modifier that applies wins whole: once it has set an area, an
        // ignoring modifier further up is not consulted.
        if (m && m->enabled() && (o == &obj || m->applyToChildren) && !areaSet) {
            if (m->ignoreFromBuild) {
                role.skip = true;
                return role;
            }
            if (navAreaValid(m->area) || m->area == kNavNotWalkable) {
                role.area = m->area;
            } else {
                std::fprintf(stderr, "morva: NavMeshModifier on \"%s\": area %d is not 0..%d or %d; treated as 0\n",
                             o->path().c_str(), m->area, kNavAreaCount - 1, kNavNotWalkable);
            }
            // Set for an invalid area too, so area 0 stands and no modifier higher up replaces it.
            areaSet = true;
        }
    }
    return role;
}

} // namespace

NavGeometry gatherSceneGeometry(const Engine& engine) {
    NavGeometry g;
    std::vector<Vec3> tris;
    for (const GameObject* o : engine.objects()) {
        if (o->destroying() || !o->activeInHierarchy()) continue;
        bool any = false;
        for (const auto& c : o->components()) {
            if (!c->enabled()) continue;
            if (dynamic_cast<const NavMeshSource*>(c.get()) || dynamic_cast<const Collider*>(c.get())) any = true;
        }
        if (!any) continue;
        const BuildRole role = roleOf(*o);
        if (role.skip) continue;
        for (const auto& c : o->components()) {
            if (!c->enabled()) continue;
            // Without this, a component that is neither source nor collider would add the previous
            // one's triangles again.
            tris.clear();
            bool solid = true;
            if (const auto* src = dynamic_cast<const NavMeshSource*>(c.get())) {
                src->worldTriangles(tris);
            } else if (const auto* col = dynamic_cast<const Collider*>(c.get())) {
                if (col->isTrigger) continue;
                const RigidBody* rb = col->attachedRigidBody();
                // Only a body moved by the simulation is left out; a collider with no body or a
                // kinematic one counts as fixed.
                if (rb && !rb->isKinematic) continue;
                col->worldTriangles(tris);
                // Triangle meshes may be open surfaces: only the primitives are known to be closed.
                solid = dynamic_cast<const BoxCollider*>(col) || dynamic_cast<const SphereCollider*>(col) ||
                        dynamic_cast<const CapsuleCollider*>(col);
            }
            if (tris.empty()) continue;
            if (solid) g.addSolid(tris, role.area);
            else g.addTriangles(tris, role.area);
        }
    }
    return g;
}

} // namespace morva
