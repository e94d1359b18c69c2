/*
 * Keeps the catalogue of component types and answers lookups by registered name or by C++ type.
 * The name map owns the entries and the C++ type map points into them, so both are filled together
 * in add. Lookups of fields, operations and ancestry climb from a type to its base by name through
 * the same catalogue.
 */
#include "platform/core/Registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/core/Component.h"
#include "platform/core/Errors.h"

namespace morva {

const char* fieldKindName(FieldKind k) {
    switch (k) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::String: return "string";
        case FieldKind::Vec2: return "vector2";
        case FieldKind::Vec3: return "vector3";
        case FieldKind::Color: return "colour";
        case FieldKind::Object: return "object reference";
        case FieldKind::Component: return "component reference";
        case FieldKind::Enum: return "enum";
        case FieldKind::List: return "list";
    }
    return "?";
}

// Cutting at the last "::" before any '<' turns a::Box<b::C> into Box<b::C>. Without a '<' the
// search covers the whole name. If demangling fails, the raw name is used.
std::string demangledTypeName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string s = (status == 0 && d) ? d : t.name();
    std::free(d);
    // The namespaces of the class itself, not those inside template arguments.
    const auto pos = s.rfind("::", s.find('<'));
    return pos == std::string::npos ? s : s.substr(pos + 2);
}

std::string readableTypeName(const std::type_info& t) {
    if (const TypeInfo* info = Registry::global().findCpp(std::type_index(t))) return info->name;
    return demangledTypeName(t);
}

Registry& Registry::global() {
    static Registry r;
    return r;
}

TypeInfo& Registry::add(std::unique_ptr<TypeInfo> t, std::type_index cppType) {
    if (types_.count(t->name)) throw std::logic_error("component type registered twice: " + t->name);
    TypeInfo& ref = *t;
    // The plain pointer is stored before ownership moves into types_; the object itself stays at
    // the same address.
    byCppType_[cppType] = &ref;
    types_[ref.name] = std::move(t);
    return ref;
}

const TypeInfo* Registry::find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::findCpp(std::type_index cppType) const {
    auto it = byCppType_.find(cppType);
    return it == byCppType_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::findFor(const Component& c) const {
    // typeid gives the exact dynamic type, so an object of an unregistered subclass finds nothing,
    // even if its base is registered.
    auto it = byCppType_.find(std::type_index(typeid(c)));
    return it == byCppType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeInfo::base() const { return baseName.empty() ? nullptr : Registry::global().find(baseName); }

const FieldInfo* TypeInfo::field(const std::string& n) const {
    // The search starts at the type itself, so its own field hides an inherited one of the same
    // name.
    for (const TypeInfo* t = this; t; t = t->base())
        for (const auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const auto& o : t->ops)
            if (o.name == n) return &o;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const TypeInfo*> chain;
    // Inserting at the front puts the root base first, so inherited fields precede the type's own.
    for (const TypeInfo* t = this; t; t = t->base()) chain.insert(chain.begin(), t);
    std::vector<const FieldInfo*> out;
    for (const TypeInfo* t : chain)
        for (const auto& f : t->fields) out.push_back(&f);
    return out;
}

bool TypeInfo::isA(const std::string& typeName) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t->name == typeName) return true;
    return false;
}

} // namespace morva
