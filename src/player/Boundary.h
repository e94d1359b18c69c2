#pragma once
#include <stdexcept>

#include "platform/core/Math.h"
#include "platform/core/Registry.h"

namespace morva {

// How far a stick's knob may travel: its lower-left corner stays between min and max (pixels).
struct Boundary {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
};

// Written as [min.x, min.y, max.x, max.y].
template <> struct FieldTraits<Boundary> {
    static constexpr FieldKind kind = FieldKind::List;
    static constexpr FieldKind elementKind = FieldKind::Float;
    static Value to(const Boundary& b) { return ValueList{b.min.x, b.min.y, b.max.x, b.max.y}; }
    static Boundary from(const Value& v) {
        const ValueList& l = v.as<ValueList>();
        if (l.size() != 4) throw std::invalid_argument("a boundary is [min.x, min.y, max.x, max.y]");
        return {{l[0].toFloat(), l[1].toFloat()}, {l[2].toFloat(), l[3].toFloat()}};
    }
};

} // namespace morva
