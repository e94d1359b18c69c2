#pragma once
#include <stdexcept>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Registry.h"

namespace morva {

// A screen rectangle in pixels, origin at the lower-left corner of the screen.
// contains() takes the left and bottom edges in and leaves the right and top
// edges out, so two rectangles that touch never both claim a pixel.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;

    static PixelRect fromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Negative sizes (a mirrored placement) are turned into the same area with positive ones.
    PixelRect normalized() const {
        PixelRect r = *this;
        if (r.width < 0) {
            r.x += r.width;
            r.width = -r.width;
        }
        if (r.height < 0) {
            r.y += r.height;
            r.height = -r.height;
        }
        return r;
    }
    bool contains(Vec2 p) const {
        const PixelRect r = normalized();
        return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
    }
    bool operator==(const PixelRect&) const = default;
};

// The area between two anchors (fractions of `parent`) widened by pixel
// offsets scaled by `scale`. Anchors (0,0)-(0,0) with offsets at the corners
// is a plain pixel rectangle; offsets of zero is a plain fraction of the parent.
inline PixelRect anchoredRect(const PixelRect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax,
                              float scale = 1) {
    const Vec2 lo = parent.min() + anchorMin * parent.size() + offsetMin * scale;
    const Vec2 hi = parent.min() + anchorMax * parent.size() + offsetMax * scale;
    return PixelRect::fromCorners(lo, hi);
}

// Scene files write a rectangle as [x, y, width, height].
template <> struct FieldTraits<PixelRect> {
    static constexpr FieldKind kind = FieldKind::List;
    static constexpr FieldKind elementKind = FieldKind::Float;
    static Value to(const PixelRect& r) { return ValueList{r.x, r.y, r.width, r.height}; }
    static PixelRect from(const Value& v) {
        const ValueList& l = v.as<ValueList>();
        if (l.size() != 4) throw std::invalid_argument("a rectangle is [x, y, width, height]");
        return {l[0].toFloat(), l[1].toFloat(), l[2].toFloat(), l[3].toFloat()};
    }
};

} // namespace morva
