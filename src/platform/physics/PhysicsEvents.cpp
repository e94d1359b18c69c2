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

void PhysicsWorld::Impl::findTriggers() {
    std::map<detail::ColliderPairKey, std::pair<Collider*, Collider*>> now;
    btOverlappingPairCache* cache = broadphase->getOverlappingPairCache();
    btManifoldArray manifolds;
    for (auto& up : objects) {
        PhysObject& p = *up;
        if (p.kind != Kind::Trigger || !p.inWorld) continue;
        auto* ghost = btGhostObject::upcast(p.object.get());
        for (int k = 0; k < ghost->getNumOverlappingObjects(); ++k) {
            btCollisionObject* other = ghost->getOverlappingObject(k);
            PhysObject* q = physOf(other);
            if (!q || q->dead || !pairAllowed(p, *q)) continue;
            btBroadphasePair* pair = cache->findPair(ghost->getBroadphaseHandle(), other->getBroadphaseHandle());
            if (!pair || !pair->m_algorithm) continue;
            manifolds.resize(0);
            pair->m_algorithm->getAllContactManifolds(manifolds);
            for (int mi = 0; mi < manifolds.size(); ++mi) {
                const btPersistentManifold* m = manifolds[mi];
                const bool pFirst = m->getBody0() == ghost;
                for (int ci = 0; ci < m->getNumContacts(); ++ci) {
                    const btManifoldPoint& pt = m->getContactPoint(ci);
                    if (pt.getDistance() > detail::kOverlapDistance) continue;
                    const int idx = pFirst ? pt.m_index1 : pt.m_index0;
                    Collider* oc = q->colliderAt(q->kind == Kind::Body ? idx : -1);
                    if (!oc || ignored(p.collider, oc)) continue;
                    // Destroyed this frame: the contact ends now, while the object can still be named.
                    if (p.collider->gameObject().destroying() || oc->gameObject().destroying()) continue;
                    Collider* a = p.collider;
                    Collider* b = oc;
                    if (b->serial_ < a->serial_) std::swap(a, b);
                    now.emplace(keyOf(*a, *b), std::make_pair(a, b));
                }
            }
        }
    }
    std::vector<Event> exits, enters, stays;
    for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
        if (!now.count(it->first)) {
            if (it->second.entered) exits.push_back({EventKind::Exit, it->first, it->second.a, it->second.b, {}, {}});
            it = triggerPairs.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [key, ab] : now) {
        auto it = triggerPairs.find(key);
        if (it == triggerPairs.end()) {
            triggerPairs.emplace(key, TriggerPair{ab.first, ab.second, false});
            enters.push_back({EventKind::Enter, key, ab.first, ab.second, {}, {}});
        } else if (it->second.entered) {
            stays.push_back({EventKind::Stay, key, ab.first, ab.second, {}, {}});
        }
    }
    for (auto* list : {&exits, &enters, &stays})
        for (auto& e : *list) queue.push_back(std::move(e));
}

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
    if (any && !delivering) drain();
}

void PhysicsWorld::Impl::post(Event e) {
    queue.push_back(std::move(e));
    if (!delivering) drain();
}

void PhysicsWorld::Impl::drain() {
    if (delivering) return;
    delivering = true;
    while (!queue.empty()) {
        Event e = std::move(queue.front());
        queue.pop_front();
        deliverOne(e);
    }
    delivering = false;
}

void PhysicsWorld::Impl::deliverOne(const Event& e) {
    switch (e.kind) {
        case EventKind::Exit:
            send(*e.a, *e.b, e.kind, nullptr);
            send(*e.b, *e.a, e.kind, nullptr);
            return;
        case EventKind::Enter: {
            auto it = triggerPairs.find(e.key);
            if (it == triggerPairs.end() || it->second.entered) return;
            it->second.entered = true;
            send(*e.a, *e.b, e.kind, nullptr);
            send(*e.b, *e.a, e.kind, nullptr);
            return;
        }
        case EventKind::Stay: {
            auto it = triggerPairs.find(e.key);
            if (it == triggerPairs.end() || !it->second.entered) return;
            send(*e.a, *e.b, e.kind, nullptr);
            if (triggerPairs.count(e.key)) send(*e.b, *e.a, e.kind, nullptr);
            return;
        }
        case EventKind::Contact:
            if (e.a->serial_ != e.key.first && e.a->serial_ != e.key.second) return; // gone meanwhile
            if (e.b->serial_ != e.key.first && e.b->serial_ != e.key.second) return;
            send(*e.a, *e.b, e.kind, &e.contactForA);
            send(*e.b, *e.a, e.kind, &e.contactForB);
            return;
    }
}

std::vector<Behaviour*> PhysicsWorld::Impl::recipients(const Collider& c) const {
    std::vector<Behaviour*> out;
    auto from = [&](const GameObject& o) {
        if (o.destroying() || !o.activeInHierarchy()) return;
        for (auto& comp : o.components()) {
            // The registry knows which classes are behaviours: no type test on every
            // component for every trigger stay.
            const TypeInfo* t = comp->type();
            if (t && !t->isBehaviour) continue;
            auto* b = t ? static_cast<Behaviour*>(comp.get()) : dynamic_cast<Behaviour*>(comp.get());
            if (b && b->isActiveAndEnabled()) out.push_back(b);
        }
    };
    const GameObject& own = c.gameObject();
    from(own);
    if (RigidBody* rb = attachedBody(c); rb && &rb->gameObject() != &own) from(rb->gameObject());
    return out;
}

void PhysicsWorld::Impl::send(Collider& self, Collider& other, EventKind kind, const Collision* contact) {
    const uint64_t at = epoch;
    for (Behaviour* b : recipients(self)) {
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
