/*
 * Finds a component by its registered type name and sets a flag on it or calls an operation. Both
 * entry points go through onType() and return false when the object, type, field or operation does
 * not fit.
 */
#include "world/LaterParts.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace morva {

namespace {
template <class F> bool onType(GameObject* o, const char* type, F&& act) {
    if (!o) return false;
    for (const auto& c : o->components()) {
        const TypeInfo* t = Registry::global().findFor(*c);
        // The first component of the type, or of one derived from it, decides the result; later
        // matches are not tried.
        if (t && t->isA(type)) return act(*c, *t);
    }
    return false;
}
} // namespace

bool setLaterField(GameObject* o, const char* type, const char* field, const Value& v) {
    return onType(o, type, [&](Component& c, const TypeInfo& t) {
        const FieldInfo* f = t.field(field);
        // Only a flag is ever set this way; a field of another kind is left alone.
        if (!f || f->kind != FieldKind::Bool || !v.is<bool>()) return false;
        f->set(c, v);
        return true;
    });
}

bool callLater(GameObject* o, const char* type, const char* op) {
    return onType(o, type, [&](Component& c, const TypeInfo& t) {
        const OpInfo* f = t.op(op);
        // Only operations without parameters qualify, as the call passes an empty argument list.
        if (!f || !f->params.empty()) return false;
        f->call(c, {});
        return true;
    });
}

} // namespace morva
