#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Value.h"

namespace morva {

class Component;
class Behaviour;
class Collider;
class Sequence;
class Engine;

enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Color, Object, Component, Enum, List };
const char* fieldKindName(FieldKind k);

// One reflected public field of a component type.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    FieldKind elementKind = FieldKind::Int; // for lists
    std::string componentType;              // for component references (or lists of them)
    std::vector<std::string> enumNames;     // for enums: index = value
    std::function<Value(const Component&)> get;
    std::function<void(Component&, const Value&)> set; // value already of the right kind
};

// One reflected public operation. Arguments arrive as Values of the declared
// kinds; an operation returning a sequence has it started on its behaviour.
struct OpInfo {
    std::string name;
    std::vector<FieldKind> params;
    std::function<Value(Component&, const ValueList&)> call;
};

// What a type needs from the scene it is placed in (checked by --validate).
struct SceneRequirement {
    std::vector<std::string> objectNames;
    std::vector<std::string> tags;
};

struct TypeInfo {
    std::string name;
    std::string baseName; // registered base, for inherited fields and lookups
    bool isBehaviour = false;
    // Whether the class has its own per-frame calls; the engine leaves the
    // others out of those passes.
    bool hasUpdate = true, hasFixedUpdate = true, hasLateUpdate = true;
    // Whether a behaviour class listens to trigger stays (told every step).
    bool hasTriggerStay = true;
    // Whether it listens to any trigger notice (enter, stay or exit).
    bool hasTriggerNotices = true;
    std::function<std::unique_ptr<Component>()> create; // empty for abstract bases
    std::function<bool(const Component&)> matches;      // dynamic type test
    std::vector<FieldInfo> fields;                      // own fields, in declaration order
    std::vector<OpInfo> ops;
    SceneRequirement requires_;

    const FieldInfo* field(const std::string& n) const; // own or inherited
    const OpInfo* op(const std::string& n) const;
    std::vector<const FieldInfo*> allFields() const;
    const TypeInfo* base() const;
    bool isA(const std::string& typeName) const;
};

// Process-wide catalogue of component types. Types register themselves once
// from a static initialiser (MORVA_REGISTER); the catalogue is never changed
// after start-up, so every engine instance can share it.
class Registry {
public:
    static Registry& global();
    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* findFor(const Component& c) const; // most derived registered type
    const TypeInfo* findCpp(std::type_index cppType) const;
    const std::map<std::string, std::unique_ptr<TypeInfo>>& types() const { return types_; }
    TypeInfo& add(std::unique_ptr<TypeInfo> t, std::type_index cppType);

private:
    std::map<std::string, std::unique_ptr<TypeInfo>> types_;
    std::map<std::type_index, TypeInfo*> byCppType_;
};

// ---- conversion of C++ member types to and from Values -------------------

template <class T, class = void> struct FieldTraits; // unsupported types fail to compile

template <> struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static Value to(bool b) { return b; }
    static bool from(const Value& v) { return v.toBool(); }
};
template <> struct FieldTraits<int> {
    static constexpr FieldKind kind = FieldKind::Int;
    static Value to(int i) { return i; }
    static int from(const Value& v) { return v.toInt(); }
};
template <> struct FieldTraits<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    static Value to(float f) { return f; }
    static float from(const Value& v) { return v.toFloat(); }
};
template <> struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static Value to(const std::string& s) { return s; }
    static std::string from(const Value& v) { return v.as<std::string>(); }
};
template <> struct FieldTraits<Vec2> {
    static constexpr FieldKind kind = FieldKind::Vec2;
    static Value to(Vec2 x) { return x; }
    static Vec2 from(const Value& v) { return v.as<Vec2>(); }
};
template <> struct FieldTraits<Vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
    static Value to(Vec3 x) { return x; }
    static Vec3 from(const Value& v) { return v.as<Vec3>(); }
};
template <> struct FieldTraits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    static Value to(Color x) { return x; }
    static Color from(const Value& v) { return v.as<Color>(); }
};
template <> struct FieldTraits<ObjectRef> {
    static constexpr FieldKind kind = FieldKind::Object;
    static Value to(const ObjectRef& r) { return r; }
    static ObjectRef from(const Value& v) { return v.isNone() ? ObjectRef() : v.as<ObjectRef>(); }
};

// The registered name of a C++ component type: its class name without namespace.
std::string demangledTypeName(const std::type_info& t);

template <class T> struct FieldTraits<CompRef<T>> {
    static constexpr FieldKind kind = FieldKind::Component;
    static Value to(const CompRef<T>& r) { return r.object(); }
    static CompRef<T> from(const Value& v) {
        CompRef<T> r;
        if (!v.isNone()) r.setObject(v.as<ObjectRef>());
        return r;
    }
};

template <class T> struct FieldTraits<std::vector<T>> {
    static constexpr FieldKind kind = FieldKind::List;
    static constexpr FieldKind elementKind = FieldTraits<T>::kind;
    static Value to(const std::vector<T>& l) {
        ValueList out;
        for (const auto& e : l) out.push_back(FieldTraits<T>::to(e));
        return out;
    }
    static std::vector<T> from(const Value& v) {
        std::vector<T> out;
        for (const auto& e : v.as<ValueList>()) out.push_back(FieldTraits<T>::from(e));
        return out;
    }
};

// Enums with a name table: specialise EnumNames<E> with a static list.
template <class E> struct EnumNames;
template <class E> struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static Value to(E e) { return static_cast<int>(e); }
    static E from(const Value& v) { return static_cast<E>(v.toInt()); }
};

// Sequence-returning operations are started on the behaviour (defined in Behaviour.cpp).
Value startSequenceFromOp(Component& c, Sequence&& s);

template <class C> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& t) : t_(t) {}

    template <class T> TypeBuilder& field(const char* name, T C::*member) {
        using Tr = FieldTraits<T>;
        FieldInfo f;
        f.name = name;
        f.kind = Tr::kind;
        if constexpr (Tr::kind == FieldKind::List) {
            f.elementKind = Tr::elementKind;
            if constexpr (Tr::elementKind == FieldKind::Component)
                f.componentType = componentTypeName<typename T::value_type>();
        }
        if constexpr (Tr::kind == FieldKind::Component) f.componentType = componentTypeName<T>();
        if constexpr (Tr::kind == FieldKind::Enum) f.enumNames = EnumNames<T>::names();
        f.get = [member](const Component& c) { return Tr::to(static_cast<const C&>(c).*member); };
        f.set = [member](Component& c, const Value& v) { static_cast<C&>(c).*member = Tr::from(v); };
        t_.fields.push_back(std::move(f));
        return *this;
    }

    // A property with accessor functions (engine components with side effects on set).
    template <class T> TypeBuilder& property(const char* name, T (C::*getter)() const, void (C::*setter)(T)) {
        using Tr = FieldTraits<std::decay_t<T>>;
        FieldInfo f;
        f.name = name;
        f.kind = Tr::kind;
        f.get = [getter](const Component& c) { return Tr::to((static_cast<const C&>(c).*getter)()); };
        if (setter) f.set = [setter](Component& c, const Value& v) { (static_cast<C&>(c).*setter)(Tr::from(v)); };
        t_.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class... A> TypeBuilder& op(const char* name, R (C::*fn)(A...)) {
        OpInfo o;
        o.name = name;
        o.params = {FieldTraits<std::decay_t<A>>::kind...};
        o.call = [fn](Component& c, const ValueList& args) -> Value {
            return invoke(static_cast<C&>(c), fn, args, std::index_sequence_for<A...>{});
        };
        t_.ops.push_back(std::move(o));
        return *this;
    }

    TypeBuilder& requiresObjects(std::vector<std::string> names) {
        for (auto& n : names) t_.requires_.objectNames.push_back(std::move(n));
        return *this;
    }
    TypeBuilder& requiresTags(std::vector<std::string> tags) {
        for (auto& n : tags) t_.requires_.tags.push_back(std::move(n));
        return *this;
    }

private:
    template <class X> static std::string componentTypeName() {
        return demangledTypeName(typeid(typename X::element_type));
    }
    template <class R, class... A, size_t... I>
    static Value invoke(C& c, R (C::*fn)(A...), const ValueList& args, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            (c.*fn)(FieldTraits<std::decay_t<A>>::from(args.at(I))...);
            return {};
        } else if constexpr (std::is_same_v<R, Sequence>) {
            return startSequenceFromOp(c, (c.*fn)(FieldTraits<std::decay_t<A>>::from(args.at(I))...));
        } else {
            return FieldTraits<std::decay_t<R>>::to((c.*fn)(FieldTraits<std::decay_t<A>>::from(args.at(I))...));
        }
    }
    TypeInfo& t_;
};

template <class C>
bool registerType(const char* name, const char* baseName, bool abstract, void (*build)(TypeBuilder<C>&)) {
    auto t = std::make_unique<TypeInfo>();
    t->name = name;
    t->baseName = baseName ? baseName : "";
    t->isBehaviour = std::is_base_of_v<Behaviour, C>;
    // A member pointer's class is the one that declared the function last, so
    // these are true exactly when C or a base below Component overrides it.
    t->hasUpdate = !std::is_same_v<decltype(&C::update), void (Component::*)()>;
    t->hasFixedUpdate = !std::is_same_v<decltype(&C::fixedUpdate), void (Component::*)()>;
    t->hasLateUpdate = !std::is_same_v<decltype(&C::lateUpdate), void (Component::*)()>;
    if constexpr (std::is_base_of_v<Behaviour, C>)
    {
        t->hasTriggerStay = !std::is_same_v<decltype(&C::onTriggerStay), void (Behaviour::*)(Collider&)>;
        t->hasTriggerNotices = t->hasTriggerStay ||
                               !std::is_same_v<decltype(&C::onTriggerEnter), void (Behaviour::*)(Collider&)> ||
                               !std::is_same_v<decltype(&C::onTriggerExit), void (Behaviour::*)(Collider&)>;
    }
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
        if (!abstract) t->create = [] { return std::unique_ptr<Component>(new C()); };
    t->matches = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
    TypeBuilder<C> b(*t);
    build(b);
    Registry::global().add(std::move(t), std::type_index(typeid(C)));
    return true;
}

} // namespace morva

// Registration block, placed next to the class in its .cpp:
//   MORVA_REGISTER(klockaRinger, MORVA_FIELD(startKlock) MORVA_OP(ring))
#define MORVA_FIELD(n) .field(#n, &Self::n)
#define MORVA_OP(n) .op(#n, &Self::n)
#define MORVA_REGISTER_IMPL(Class, Base, Abstract, ...)                                           \
    namespace {                                                                                   \
    [[maybe_unused]] const bool morva_registered_##Class =                                        \
        ::morva::registerType<Class>(#Class, Base, Abstract, [](::morva::TypeBuilder<Class>& t) { \
            using Self = Class;                                                                   \
            (void)sizeof(Self);                                                                   \
            (void)t __VA_ARGS__;                                                                  \
        });                                                                                       \
    }
#define MORVA_REGISTER(Class, ...) MORVA_REGISTER_IMPL(Class, nullptr, false, __VA_ARGS__)
#define MORVA_REGISTER_DERIVED(Class, Base, ...) MORVA_REGISTER_IMPL(Class, #Base, false, __VA_ARGS__)
#define MORVA_REGISTER_ABSTRACT(Class, ...) MORVA_REGISTER_IMPL(Class, nullptr, true, __VA_ARGS__)
