// Trigger overlaps and the queue that delivers enter, stay, exit and
// collision notices to the behaviours on both sides, in a fixed order.
#include <algorithm>
#include <map>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/ShapeMath.h"

namespace morva {

using detail::Kind;
using detail::PhysObject;
using detail::physOf;

// Gathers the pairs that overlap in this step, compares them with triggerPairs from earlier steps
// and queues the differences. Nothing is delivered here, so no behaviour can change the lists
// while they are walked.
void PhysicsWorld::Impl::findTriggers() {
    // Flat lists kept between steps: a trigger moving through the house
    // overlaps dozens of walls, every step.
    auto& now = overlapsNow;
    now.clear();
    btOverlappingPairCache* cache = broadphase->getOverlappingPairCache();
    btManifoldArray& manifolds = scratchManifolds;
    for (auto& up : objects) {
        PhysObject& p = *up;
        if (p.kind != Kind::Trigger || !p.inWorld) continue;
        auto* ghost = btGhostObject::upcast(p.object.get());
        // The ghost lists objects whose bounding boxes meet its own, which is only a first sieve:
        // the shapes or the contact points below decide whether there is an overlap.
        for (int k = 0; k < ghost->getNumOverlappingObjects(); ++k) {
            btCollisionObject* other = ghost->getOverlappingObject(k);
            PhysObject* q = physOf(other);
            if (!q || q->dead || !pairAllowed(p, *q)) continue;
            auto add = [&](Collider* oc) {
                if (!oc || ignored(p.collider, oc)) return;
                // Destroyed this frame: the contact ends now, while the object can still be named.
                if (p.collider->gameObject().destroying() || oc->gameObject().destroying()) return;
                Collider* a = p.collider;
                Collider* b = oc;
                // The lower serial goes first, so two triggers that each find the other produce
                // the same key and the duplicate can be dropped below.
                if (b->serial_ < a->serial_) std::swap(a, b);
                now.push_back({keyOf(*a, *b), a, b});
            };
            // nearCallback leaves these pairs out of Bullet's contact handling, so there are no
            // contact points to read and the two shapes are compared directly.
            if (triggerTestedByShapes(p, *q)) {
                if (detail::shapesOverlap(*ghost->getCollisionShape(), ghost->getWorldTransform(),
                                          *other->getCollisionShape(), other->getWorldTransform(),
                                          detail::kOverlapDistance))
                    add(q->colliderAt(-1));
                continue;
            }
            btBroadphasePair* pair = cache->findPair(ghost->getBroadphaseHandle(), other->getBroadphaseHandle());
            if (!pair || !pair->m_algorithm) continue;
            manifolds.resize(0);
            pair->m_algorithm->getAllContactManifolds(manifolds);
            for (int mi = 0; mi < manifolds.size(); ++mi) {
                const btPersistentManifold* m = manifolds[mi];
                // Bullet may store the two objects in either order, and the child index must come
                // from the side that is not the trigger. With the trigger as body 0, the other
                // object's child is in m_index1.
                const bool pFirst = m->getBody0() == ghost;
                for (int ci = 0; ci < m->getNumContacts(); ++ci) {
                    const btManifoldPoint& pt = m->getContactPoint(ci);
                    if (pt.getDistance() > detail::kOverlapDistance) continue;
                    const int idx = pFirst ? pt.m_index1 : pt.m_index0;
                    // Every close point is added, not just the first, because one body can touch
                    // the trigger with several of its colliders, and each makes a pair of its own.
                    add(q->colliderAt(q->kind == Kind::Body ? idx : -1));
                }
            }
        }
    }
    // One entry per pair (the same key always names the same two colliders).
    std::sort(now.begin(), now.end(), [](const Overlap& x, const Overlap& y) { return x.key < y.key; });
    now.erase(std::unique(now.begin(), now.end(), [](const Overlap& x, const Overlap& y) { return x.key == y.key; }),
              now.end());
    // Both lists are in key order: exits, then enters, then stays, each in key order.
    auto overlapping = [&](const detail::ColliderPairKey& key) {
        return std::binary_search(now.begin(), now.end(), key,
                                  [](const auto& x, const auto& y) { return keyOfOverlap(x) < keyOfOverlap(y); });
    };
    for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
        if (!overlapping(it->first)) {
            // A pair whose enter was never delivered leaves without a notice, so a behaviour never
            // gets an exit without the enter before it.
            if (it->second.entered) queue.push_back({EventKind::Exit, it->first, it->second.a, it->second.b, {}, {}});
            it = triggerPairs.erase(it);
        } else {
            ++it;
        }
    }
    auto& stays = scratchEvents;
    // Stays are set aside and queued after the loop, since enters and stays turn up mixed in key
    // order.
    stays.clear();
    for (const Overlap& o : now) {
        auto it = triggerPairs.find(o.key);
        if (it == triggerPairs.end()) {
            // entered stays false until deliverOne hands the notice out. A pair found in steps 1
            // and 2 and gone in step 3 gives an enter, a stay and an exit, never an enter and a
            // stay in the same step.
            triggerPairs.emplace(o.key, TriggerPair{o.a, o.b, false});
            queue.push_back({EventKind::Enter, o.key, o.a, o.b, {}, {}});
        } else if (it->second.entered) {
            stays.push_back({EventKind::Stay, o.key, o.a, o.b, {}, {}});
        }
    }
    for (auto& e : stays) queue.push_back(std::move(e));
}

// Ends all trigger pairs and touches of a collider that is leaving. It matches touches by serial
// number, so it must run before removeCollider sets that to zero.
void PhysicsWorld::Impl::endPairsOf(const Collider& c) {
    bool any = false;
    for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
        if (it->second.a == &c || it->second.b == &c) {
            if (it->second.entered) {
                queue.push_back({EventKind::Exit, it->first, it->second.a, it->second.b, {}, {}});
                any = true;
            }
            it = triggerPairs.erase(it);
        } else {
            ++it;
        }
    }
    touching.erase(
        std::remove_if(touching.begin(), touching.end(),
                       [&](const detail::ColliderPairKey& k) { return k.first == c.serial_ || k.second == c.serial_; }),
        touching.end());
    // Exits go out at once, while the collider can still be passed to behaviours. During a
    // delivery they stay queued, and the drain loop already running gets to them.
    if (any && !delivering) drain();
}

void PhysicsWorld::Impl::post(Event e) {
    queue.push_back(std::move(e));
    if (!delivering) drain();
}

void PhysicsWorld::Impl::drain() {
    // A notice can lead to another call of drain; it returns here and leaves new events to the
    // outer loop, which keeps them in queue order.
    if (delivering) return;
    delivering = true;
    while (!queue.empty()) {
        // Moved out and popped before delivery, because behaviours may add to the queue while this
        // event is in use.
        Event e = std::move(queue.front());
        queue.pop_front();
        deliverOne(e);
    }
    delivering = false;
}

// Checks each event against the present state first, since notices delivered earlier may have
// ended the pair or removed a collider after it was queued.
void PhysicsWorld::Impl::deliverOne(const Event& e) {
    switch (e.kind) {
        case EventKind::Exit:
            send(*e.a, *e.b, e.kind, nullptr);
            send(*e.b, *e.a, e.kind, nullptr);
            return;
        case EventKind::Enter: {
            auto it = triggerPairs.find(e.key);
            if (it == triggerPairs.end() || it->second.entered) return;
            // Marked before sending: if the first behaviour removes one of the colliders,
            // endPairsOf sees an entered pair and queues the exit that belongs to it.
            it->second.entered = true;
            send(*e.a, *e.b, e.kind, nullptr);
            send(*e.b, *e.a, e.kind, nullptr);
            return;
        }
        case EventKind::Stay: {
            auto it = triggerPairs.find(e.key);
            if (it == triggerPairs.end() || !it->second.entered) return;
            // Most pairs lie still against the level with nobody on either
            // side listening to stays: nothing to tell.
            if (!wantsStay(*e.a) && !wantsStay(*e.b)) return;
            send(*e.a, *e.b, e.kind, nullptr);
            // The first side's behaviours may have ended the pair, in which case the other side
            // gets no stay.
            if (triggerPairs.count(e.key)) send(*e.b, *e.a, e.kind, nullptr);
            return;
        }
        case EventKind::Contact:
            // Leaving sets a collider's serial to 0 and coming back gives it a new one, so a
            // serial that is not in the key means it has left since the contact was found.
            if (e.a->serial_ != e.key.first && e.a->serial_ != e.key.second) return; // gone meanwhile
            if (e.b->serial_ != e.key.first && e.b->serial_ != e.key.second) return;
            send(*e.a, *e.b, e.kind, &e.contactForA);
            send(*e.b, *e.a, e.kind, &e.contactForB);
            return;
    }
}

bool PhysicsWorld::Impl::wantsStay(const Collider& c) const {
    auto on = [](const GameObject& o) {
        if (o.destroying() || !o.activeInHierarchy()) return false;
        for (auto& comp : o.components()) {
            const TypeInfo* t = comp->type();
            // Types without registry information get past this test and are settled by the
            // dynamic_cast below.
            if (t && (!t->isBehaviour || !t->hasTriggerStay)) continue;
            auto* b = t ? static_cast<Behaviour*>(comp.get()) : dynamic_cast<Behaviour*>(comp.get());
            if (b && b->enabled()) return true;
        }
        return false;
    };
    const GameObject& own = c.gameObject();
    if (on(own)) return true;
    RigidBody* rb = attachedBody(c);
    // A body on the collider's own object was covered by the first look, so only a body on another
    // object is asked.
    return rb && &rb->gameObject() != &own && on(rb->gameObject());
}

// Lists the enabled behaviours on the collider's object, then those on its body's object when that
// is a different one. Components keep their order, so notices do too.
void PhysicsWorld::Impl::recipients(const Collider& c, std::vector<Behaviour*>& out) const {
    out.clear();
    auto from = [&](const GameObject& o) {
        if (o.destroying() || !o.activeInHierarchy()) return;
        for (auto& comp : o.components()) {
            // The registry knows which classes are behaviours: no type test on every
            // component for every trigger stay.
            const TypeInfo* t = comp->type();
            if (t && !t->isBehaviour) continue;
            auto* b = t ? static_cast<Behaviour*>(comp.get()) : dynamic_cast<Behaviour*>(comp.get());
            if (b && b->enabled()) out.push_back(b); // the object is active: enabled is enough
        }
    };
    const GameObject& own = c.gameObject();
    from(own);
    if (RigidBody* rb = attachedBody(c); rb && &rb->gameObject() != &own) from(rb->gameObject());
}

void PhysicsWorld::Impl::send(Collider& self, Collider& other, EventKind kind, const Collision* contact) {
    // Remembered so the loop can tell when a behaviour has caused the scene to be torn down; the
    // remaining pointers in the list are then not used.
    const uint64_t at = epoch;
    // The list's storage is kept between notices; taken out while in use, in
    // case a notice leads to another.
    std::vector<Behaviour*> to;
    // A nested send finds the shared list empty and fills its own, so it cannot overwrite the one
    // being walked here.
    to.swap(scratchRecipients);
    recipients(self, to);
    struct PutBack {
        std::vector<Behaviour*>& from;
        std::vector<Behaviour*>& into;
        // Done in a destructor so that the storage also goes back on the early return in the loop.
        ~PutBack() { into.swap(from); }
    } putBack{to, scratchRecipients};
    for (Behaviour* b : to) {
        if (epoch != at) return; // the scene went away under us
        switch (kind) {
            case EventKind::Enter: engine.guarded(b, "onTriggerEnter", [&] { b->onTriggerEnter(other); }); break;
            case EventKind::Stay: engine.guarded(b, "onTriggerStay", [&] { b->onTriggerStay(other); }); break;
            case EventKind::Exit: engine.guarded(b, "onTriggerExit", [&] { b->onTriggerExit(other); }); break;
            case EventKind::Contact:
                engine.guarded(b, "onCollisionEnter", [&] { b->onCollisionEnter(*contact); });
                break;
        }
    }
}

} // namespace morva
