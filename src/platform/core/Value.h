#pragma once
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"

namespace morva {

struct Value;
using ValueList = std::vector<Value>;

// A dynamically typed field value: what the scene loader writes, the script
// console reads and compares, and reflected operations take as arguments.
struct Value {
    using Storage =
        std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Color, ObjectRef, ValueList>;
    Storage v;

    Value() = default;
    Value(bool b) : v(b) {}                         // NOLINT
    Value(int i) : v(i) {}                          // NOLINT
    Value(float f) : v(f) {}                        // NOLINT
    Value(double d) : v(static_cast<float>(d)) {}   // NOLINT
    Value(const char* s) : v(std::string(s)) {}     // NOLINT
    Value(std::string s) : v(std::move(s)) {}       // NOLINT
    Value(Vec2 x) : v(x) {}                         // NOLINT
    Value(Vec3 x) : v(x) {}                         // NOLINT
    Value(Color c) : v(c) {}                        // NOLINT
    Value(ObjectRef r) : v(r) {}                    // NOLINT
    Value(const GameObject* o) : v(ObjectRef(o)) {} // NOLINT: not a bool
    Value(ValueList l) : v(std::move(l)) {}         // NOLINT

    bool isNone() const { return std::holds_alternative<std::monostate>(v); }
    template <class T> bool is() const { return std::holds_alternative<T>(v); }
    template <class T> const T& as() const { return std::get<T>(v); }

    // Numeric reading across bool/int/float; throws std::bad_variant_access otherwise.
    float toFloat() const;
    int toInt() const;
    bool toBool() const;

    std::string toString() const; // for print/trace: true, 3, 0.5, (1, 0, 2), "text", Name
};

bool operator==(const Value& a, const Value& b);

} // namespace morva
