/*
 * Converts what a Value holds to a number, a truth value or readable text, and compares two
 * values. The scalar conversions test the held type case by case and throw std::bad_variant_access
 * for a type they do not accept, while toString has a form for each type, lists included.
 */
#include "platform/core/Value.h"

#include <cstdio>

#include "platform/core/GameObject.h"

namespace morva {

float Value::toFloat() const {
    if (is<float>()) return as<float>();
    if (is<int>()) return static_cast<float>(as<int>());
    if (is<bool>()) return as<bool>() ? 1.f : 0.f;
    throw std::bad_variant_access();
}

int Value::toInt() const {
    if (is<int>()) return as<int>();
    // The cast drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2; the float must
    // fit an int.
    if (is<float>()) return static_cast<int>(as<float>());
    if (is<bool>()) return as<bool>() ? 1 : 0;
    throw std::bad_variant_access();
}

bool Value::toBool() const {
    if (is<bool>()) return as<bool>();
    if (is<int>()) return as<int>() != 0;
    throw std::bad_variant_access();
}

static std::string num(float f) {
    char buf[32];
    // %g keeps six significant digits: 0.1f prints as 0.1, but 1234567 prints as 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}

std::string Value::toString() const {
    struct V {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return num(f); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(Vec2 x) const { return "(" + num(x.x) + ", " + num(x.y) + ")"; }
        std::string operator()(Vec3 x) const { return "(" + num(x.x) + ", " + num(x.y) + ", " + num(x.z) + ")"; }
        std::string operator()(Color c) const {
            return "(" + num(c.r) + ", " + num(c.g) + ", " + num(c.b) + ", " + num(c.a) + ")";
        }
        std::string operator()(const ObjectRef& r) const {
            GameObject* o = r.get();
            return o ? o->path() : "null";
        }
        std::string operator()(const ValueList& l) const {
            std::string s = "[";
            // Each element formats itself, so nested lists work: 1 and true give [1, true].
            for (size_t i = 0; i < l.size(); ++i) s += (i ? ", " : "") + l[i].toString();
            return s + "]";
        }
    };
    return std::visit(V{}, v);
}

// Variants compare the held type first, so an int 1 and a float 1 are not equal.
bool operator==(const Value& a, const Value& b) { return a.v == b.v; }

} // namespace morva
