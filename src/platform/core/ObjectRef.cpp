/*
 * Stores an object as engine, index and generation, and resolves the three again on every access,
 * so a handle notices when its object is gone.
 */
#include "platform/core/ObjectRef.h"

#include "platform/core/Engine.h"

namespace morva {

ObjectRef::ObjectRef(const GameObject* obj) {
    if (!obj) return;
    engine_ = &obj->engine();
    index_ = obj->id();
    gen_ = obj->generation();
}

GameObject* ObjectRef::get() const {
    if (!engine_) return nullptr;
    GameObject* o = engine_->resolve(index_, gen_);
    // An object already being destroyed counts as gone even while the engine still resolves it.
    return (o && !o->destroying()) ? o : nullptr;
}

bool ObjectRef::valid() const { return get() != nullptr; }

GameObject& ObjectRef::operator*() const {
    if (GameObject* o = get()) return *o;
    throw MissingReference(engine_ ? "reference to a destroyed object" : "empty object reference");
}

GameObject* ObjectRef::operator->() const { return &**this; }

bool ObjectRef::operator==(const GameObject* o) const {
    // A stale handle equals null although its index is still set.
    if (!o) return !valid();
    return engine_ == &o->engine() && index_ == o->id() && gen_ == o->generation();
}

} // namespace morva
