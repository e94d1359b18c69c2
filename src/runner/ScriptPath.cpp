/*
 * Turns dotted text into an object, a component or one value of the running scene, then reads it,
 * writes it or hands back an operation to call. The path is cut at dots outside quotes, start()
 * finds the first object, and walk() moves a single Target along the other parts, following a held
 * reference before it applies the next part. Reading and writing share that walk, and a write
 * passes through coerceValue before any setter runs. Nothing is kept between calls, so each path
 * is resolved afresh. Faults are thrown as Error, while start() and findPathObject can report an
 * absent object through `missing` instead.
 */
#include "runner/ScriptPath.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "runner/Script.h"

namespace morva {

namespace {

using Error = ScriptRunner::Error;

// An object's own properties, read and written alike by scripts.
struct ObjectProperty {
    const char* name;
    FieldKind kind;
    Value (*get)(GameObject&);
    void (*set)(GameObject&, const Value&); // the value already of `kind`; null: read-only
};

// "active" and "activeSelf" use the same accessors, and "rotation" is the same Vec3 of Euler
// angles as "eulerAngles", not a quaternion. A new row becomes reachable from scripts with no
// other change, since step(), readWhole() and writePath() work from this table.
const ObjectProperty objectProperties[] = {
    {"active", FieldKind::Bool, [](GameObject& o) -> Value { return o.activeSelf(); },
     [](GameObject& o, const Value& v) { o.setActive(v.toBool()); }},
    {"activeSelf", FieldKind::Bool, [](GameObject& o) -> Value { return o.activeSelf(); },
     [](GameObject& o, const Value& v) { o.setActive(v.toBool()); }},
    {"activeInHierarchy", FieldKind::Bool, [](GameObject& o) -> Value { return o.activeInHierarchy(); }, nullptr},
    {"tag", FieldKind::String, [](GameObject& o) -> Value { return o.tag(); },
     [](GameObject& o, const Value& v) { o.setTag(v.as<std::string>()); }},
    {"name", FieldKind::String, [](GameObject& o) -> Value { return o.name(); },
     [](GameObject& o, const Value& v) { o.setName(v.as<std::string>()); }},
    {"position", FieldKind::Vec3, [](GameObject& o) -> Value { return o.transform().position(); },
     [](GameObject& o, const Value& v) { o.transform().setPosition(v.as<Vec3>()); }},
    {"localPosition", FieldKind::Vec3, [](GameObject& o) -> Value { return o.transform().localPosition(); },
     [](GameObject& o, const Value& v) { o.transform().setLocalPosition(v.as<Vec3>()); }},
    {"rotation", FieldKind::Vec3, [](GameObject& o) -> Value { return o.transform().eulerAngles(); },
     [](GameObject& o, const Value& v) { o.transform().setEulerAngles(v.as<Vec3>()); }},
    {"eulerAngles", FieldKind::Vec3, [](GameObject& o) -> Value { return o.transform().eulerAngles(); },
     [](GameObject& o, const Value& v) { o.transform().setEulerAngles(v.as<Vec3>()); }},
    {"localEulerAngles", FieldKind::Vec3, [](GameObject& o) -> Value { return o.transform().localEulerAngles(); },
     [](GameObject& o, const Value& v) { o.transform().setLocalEulerAngles(v.as<Vec3>()); }},
    {"localScale", FieldKind::Vec3, [](GameObject& o) -> Value { return o.transform().localScale(); },
     [](GameObject& o, const Value& v) { o.transform().setLocalScale(v.as<Vec3>()); }},
    {"layer", FieldKind::Int, [](GameObject& o) -> Value { return o.layer(); },
     [](GameObject& o, const Value& v) {
         // Coercion only promises an int, so the range is tested here, before the object changes.
         if (v.toInt() < 0 || v.toInt() > 31) throw Error{"layer must be 0..31"};
         o.setLayer(v.toInt());
     }},
};

// The result points into the static table and may be kept. nullptr is no error: step() goes on to
// try a component of that name.
const ObjectProperty* objectProperty(const std::string& name) {
    for (const ObjectProperty& p : objectProperties)
        if (name == p.name) return &p;
    return nullptr;
}

// Where a path has got to. With none of property, field or enabled set it
// names the object (or its component); otherwise one value of theirs.
struct Target {
    GameObject* obj = nullptr;
    Component* comp = nullptr;
    bool objectToo = false; // after "@Class" or a component reference: the carrier's own properties follow as well
    const ObjectProperty* property = nullptr;
    const FieldInfo* field = nullptr;
    bool enabled = false;
    // Index of one float inside the value named above, or -1 for the whole value. It is set in
    // walk() only once a value is named.
    int channel = -1;

    bool namesValue() const { return property || field || enabled; }
    // Property comes first because comp can still be set beside it: "@Class.tag" keeps the
    // component found by class while the path names the object's tag.
    std::string describe() const {
        if (property) return "\"" + obj->path() + "\"." + property->name;
        if (field) return comp->typeName() + "." + field->name;
        if (enabled) return comp->typeName() + ".enabled";
        return comp ? comp->typeName() : "\"" + obj->path() + "\"";
    }
};

// The first part: an object by name or path, or the first carrier of a class.
// False with the reason in `missing` when there is none.
bool start(Engine& e, const std::string& first, Target& t, std::string& missing) {
    if (!first.empty() && first[0] == '@') {
        const std::string type = first.substr(1);
        // An unknown class throws even where a missing object would be tolerated, so a misspelt
        // type is not mistaken for one that nobody carries at the moment.
        const TypeInfo* info = Registry::global().find(type);
        if (!info) throw Error{"no component type " + type};
        // With several carriers the first in the engine's order wins. Objects already being
        // destroyed are passed over.
        for (GameObject* o : e.objects())
            if (!o->destroying())
                if (Component* comp = o->getComponent(*info)) {
                    t.obj = o;
                    t.comp = comp;
                    t.objectToo = true;
                    return true;
                }
        missing = "no object carries " + type;
        return false;
    }
    // splitPath leaves the quotes on, so they come off here, before the lookup.
    const std::string name = unquote(first);
    t.obj = e.findAny(name);
    if (!t.obj) missing = "no object \"" + name + "\"";
    return t.obj != nullptr;
}

// Gives the float's index, or -1 when the value has no such channel: "g" on a colour is 1, "z" on
// a Vec3 is 2, but "z" on a Vec2 and "x" on a colour are -1.
int channelOf(const Value& v, const std::string& seg) {
    if (seg.size() != 1) return -1;
    const char c = seg[0];
    if (v.is<Color>()) return c == 'r' ? 0 : c == 'g' ? 1 : c == 'b' ? 2 : c == 'a' ? 3 : -1;
    const int i = c == 'x' ? 0 : c == 'y' ? 1 : c == 'z' ? 2 : -1;
    if (v.is<Vec3>()) return i;
    if (v.is<Vec2>()) return i < 2 ? i : -1;
    return -1;
}

// `ch` must come from channelOf for the same type of value, because it is used unchecked as an
// offset from the first float. The result points into `v` and lasts no longer than it does.
float* channelPtr(Value& v, int ch) {
    if (v.is<Color>()) return &std::get<Color>(v.v).r + ch;
    if (v.is<Vec3>()) return &std::get<Vec3>(v.v).x + ch;
    return &std::get<Vec2>(v.v).x + ch;
}

// Leaves the channel out, so callers pick the float themselves. When no value is named, even at a
// component, the result is a reference to the object.
Value readWhole(const Target& t) {
    if (t.property) return t.property->get(*t.obj);
    if (t.field) return t.field->get(*t.comp);
    if (t.enabled) return t.comp->enabled();
    return ObjectRef(t.obj);
}

// One part after the first, at an object or a component.
void step(Target& t, const std::string& seg) {
    // Names are tried in a fixed order: the component's fields, "enabled", the object's
    // properties, then its components. A field therefore hides an object property of the same
    // name.
    if (t.comp) {
        if (const FieldInfo* f = t.comp->type() ? t.comp->type()->field(seg) : nullptr) {
            t.field = f;
            return;
        }
        if (seg == "enabled") {
            t.enabled = true;
            return;
        }
        // A component reached by its name, as in "Lamp.Lamp", ends the search here. Without this
        // its unknown parts would be looked up on the object.
        if (!t.objectToo) throw Error{t.comp->typeName() + " has no field " + seg};
    }
    if (const ObjectProperty* p = objectProperty(seg)) {
        t.property = p;
        return;
    }
    // Naming the component outright narrows the path to it: later parts must be its fields or
    // "enabled".
    if (Component* comp = t.obj->getComponent(seg)) {
        t.comp = comp;
        t.objectToo = false;
        return;
    }
    // A component still set at this point means objectToo was true, so the message names both
    // places that were searched.
    if (t.comp)
        throw Error{t.comp->typeName() + " has no field " + seg + ", nor has \"" + t.obj->path() +
                    "\" a property or component " + seg};
    throw Error{"\"" + t.obj->path() + "\" has no property or component " + seg};
}

// Follows the reference the target holds to the object (and component) it names.
void follow(Target& t, const Value& v) {
    GameObject* to = v.as<ObjectRef>().get();
    if (!to) throw Error{t.describe() + " is empty"};
    // Built apart from `t`, since describe() needs the old target for the errors below. Starting
    // fresh also drops the old property, field and enabled marks.
    Target next;
    next.obj = to;
    // A component field holds a reference to the carrying object, so the component is looked up
    // again by its type name. Any other reference leaves comp null and continues at the object.
    if (t.field && t.field->kind == FieldKind::Component) {
        next.comp = to->getComponent(t.field->componentType);
        if (!next.comp) throw Error{t.describe() + " points to an object without " + t.field->componentType};
        next.objectToo = true;
    }
    t = next;
}

// "Lamp..glow" splits into "Lamp", "" and "glow" and is refused for its empty part. At least one
// part is returned, so callers may use parts[0] without a test.
std::vector<std::string> checkedParts(const std::string& path) {
    auto parts = splitPath(path);
    if (parts.size() > maxPathParts)
        throw Error{"path has " + std::to_string(parts.size()) + " parts; at most " + std::to_string(maxPathParts)};
    for (const auto& p : parts)
        if (p.empty()) throw Error{"empty part in path " + path};
    return parts;
}

// Walks parts [1, count) from an already started target, one at a time.
void walk(Target& t, const std::vector<std::string>& parts, size_t count) {
    for (size_t i = 1; i < count; ++i) {
        const std::string& seg = parts[i];
        if (t.channel >= 0) throw Error{"a channel has no parts: " + seg};
        // In "Lamp.position.x", "position" sets the property; at "x" the Vec3 is read and the
        // channel becomes 0. One more part would throw above. A reference is followed instead, and
        // the same part is then applied to the object it leads to.
        if (t.namesValue()) {
            const Value v = readWhole(t);
            if (v.is<ObjectRef>()) {
                follow(t, v);
            } else {
                t.channel = channelOf(v, seg);
                if (t.channel < 0)
                    throw Error{t.describe() + " is not a reference" + (seg.size() == 1 ? " or a vector" : "")};
                continue;
            }
        }
        step(t, seg);
    }
}

// Here an absent first object is an error. `count` lets pathOperation hold back the last part,
// which is no field or property.
Target resolve(Engine& e, const std::vector<std::string>& parts, size_t count) {
    Target t;
    std::string missing;
    if (!start(e, parts[0], t, missing)) throw Error{missing};
    walk(t, parts, count);
    return t;
}

} // namespace

std::string unquote(const std::string& s) {
    // The length test keeps a lone quote mark from counting as both the opening and the closing
    // one.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// Quotes stay in the parts: "\"a.b\".active" gives "\"a.b\"" and "active". An unclosed quote takes
// in every later dot, and an empty path gives one empty part.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    bool quoted = false;
    for (char c : path) {
        if (c == '"') quoted = !quoted;
        if (c == '.' && !quoted) {
            parts.push_back(std::move(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(std::move(cur));
    return parts;
}

GameObject* findPathObject(Engine& e, const std::string& token, std::string& missing) {
    if (token.empty()) throw Error{"no object named"};
    // A name with dots in it is still a name.
    if (token[0] != '@')
        if (GameObject* o = e.findAny(unquote(token))) return o;
    const auto parts = checkedParts(token);
    Target t;
    if (!start(e, parts[0], t, missing)) {
        // Only a bare name or class may be absent. If more parts follow, the missing start is
        // thrown, as there is nothing to walk from.
        if (parts.size() == 1) return nullptr;
        throw Error{missing};
    }
    walk(t, parts, parts.size());
    // A path that ends on a component stands for the object carrying it.
    if (!t.namesValue()) return t.obj;
    const Value v = readWhole(t);
    if (t.channel >= 0 || !v.is<ObjectRef>()) throw Error{token + " does not name an object"};
    if (!v.as<ObjectRef>().get()) {
        missing = t.describe() + " is empty";
        return nullptr;
    }
    return v.as<ObjectRef>().get();
}

GameObject& pathObject(Engine& e, const std::string& token) {
    std::string missing;
    if (GameObject* o = findPathObject(e, token, missing)) return *o;
    throw Error{missing};
}

// A path ending on an object or component reads as a reference to the object, and one ending on a
// channel as a single float.
Value readPath(Engine& e, const std::string& path) {
    const auto parts = checkedParts(path);
    const Target t = resolve(e, parts, parts.size());
    Value v = readWhole(t);
    if (t.channel >= 0) return *channelPtr(v, t.channel);
    return v;
}

void writePath(Engine& e, const std::string& path, const Value& value) {
    const auto parts = checkedParts(path);
    const Target t = resolve(e, parts, parts.size());
    if (!t.namesValue()) throw Error{"cannot assign to an object"};
    Value v = value;
    // Setters take whole values, so the rest is read first and written back with one float
    // changed. Setting y to 2 on a position of (1, 5, 3) writes (1, 2, 3).
    if (t.channel >= 0) {
        Value whole = readWhole(t);
        *channelPtr(whole, t.channel) = coerceValue(value, FieldKind::Float, path).toFloat();
        v = whole;
    }
    if (t.enabled) return t.comp->setEnabled(coerceValue(v, FieldKind::Bool, t.describe()).toBool());
    if (t.property) {
        if (!t.property->set) throw Error{t.describe() + " is read-only"};
        return t.property->set(*t.obj, coerceValue(v, t.property->kind, t.property->name));
    }
    // One of the three is set once namesValue() holds, so with enabled and property dealt with
    // above, field is not null.
    if (!t.field->set) throw Error{t.describe() + " is read-only"};
    const Value x = coerceValue(v, t.field->kind, t.describe(), t.field);
    // An empty reference may be stored, but an object lacking the component is refused here,
    // before follow() could trip over it later.
    if (t.field->kind == FieldKind::Component && x.as<ObjectRef>().get() &&
        !x.as<ObjectRef>()->getComponent(t.field->componentType))
        throw Error{x.toString() + " has no " + t.field->componentType};
    t.field->set(*t.comp, x);
}

std::pair<Component*, std::string> pathOperation(Engine& e, const std::string& path) {
    const auto parts = checkedParts(path);
    if (parts.size() < 2) throw Error{"call needs Object.Component.operation or @Class.operation"};
    Target t = resolve(e, parts, parts.size() - 1);
    // A path may reach its component through a field that refers to one. The reference is followed
    // here because walk() does so only when another part comes after it. The operation's name is
    // returned unchecked.
    if (t.namesValue() && t.field && t.field->kind == FieldKind::Component) follow(t, readWhole(t));
    if (!t.comp || t.namesValue()) throw Error{"call needs Object.Component.operation or @Class.operation"};
    return {t.comp, parts.back()};
}

// Kinds must match, with three allowances: an int becomes a float, a Vec3 becomes a colour with
// alpha 1, and none becomes an empty reference.
Value coerceValue(const Value& v, FieldKind kind, const std::string& what, const FieldInfo* field) {
    auto bad = [&] { return Error{"cannot set " + what + " (" + fieldKindName(kind) + ") to " + v.toString()}; };
    switch (kind) {
        case FieldKind::Bool:
            if (v.is<bool>()) return v;
            throw bad();
        case FieldKind::Int:
            if (v.is<int>()) return v;
            throw bad();
        case FieldKind::Enum:
            if (!v.is<int>()) throw bad();
            // Three names allow 0 to 2. Without a field, or without names for it, any int passes.
            if (field && !field->enumNames.empty() &&
                (v.toInt() < 0 || v.toInt() >= static_cast<int>(field->enumNames.size())))
                throw Error{"cannot set " + what + " to " + v.toString() + ": it takes 0 to " +
                            std::to_string(field->enumNames.size() - 1)};
            return v;
        case FieldKind::Float:
            if (v.is<int>() || v.is<float>()) return v.toFloat();
            throw bad();
        case FieldKind::String:
            if (v.is<std::string>()) return v;
            throw bad();
        case FieldKind::Vec2:
            if (v.is<Vec2>()) return v;
            throw bad();
        case FieldKind::Vec3:
            if (v.is<Vec3>()) return v;
            throw bad();
        case FieldKind::Color:
            if (v.is<Color>()) return v;
            if (v.is<Vec3>()) return Color{v.as<Vec3>().x, v.as<Vec3>().y, v.as<Vec3>().z, 1};
            throw bad();
        case FieldKind::Object:
        case FieldKind::Component:
            if (v.isNone()) return Value(ObjectRef());
            if (v.is<ObjectRef>()) return v;
            throw bad();
        case FieldKind::List:
            if (v.is<ValueList>()) return v;
            throw bad();
    }
    throw bad();
}

} // namespace morva
