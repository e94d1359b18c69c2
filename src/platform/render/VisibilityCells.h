#pragma once
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace morva {

// Rooms as closed boxes (cells) and the openings between them as
// rectangles (portals), from the scene's "render": {"cells": ...}. From the
// room the camera stands in, a room is seen only through a chain of openings;
// its screen rectangle narrows at each one, and the outside is seen through
// the windows and outer doors on the way. Every opening counts as open,
// whatever its door does. What lies in no one room (outside, a door leaf in
// its frame) must meet the rectangle of a room it reaches into or of the
// outside. Nothing is culled when the camera stands in no room.
class VisibilityCells {
public:
    struct Cell {
        std::string name;
        Bounds box;
    };
    struct Portal {
        int a = -1, b = -1; // cell indices; -1 is outside
        std::array<Vec3, 4> corners;
    };
    // A screen rectangle in normalised device coordinates.
    struct Rect {
        float x0 = 1, y0 = 1, x1 = -1, y1 = -1;
        bool empty() const { return x0 > x1 || y0 > y1; }
    };

    // What one camera sees of the cells.
    class View {
    public:
        // True when b lies in a room that is not seen or outside the part of
        // the screen the room is seen through.
        bool hidden(const Bounds& b) const;
        bool active() const { return cells_ != nullptr; }

    private:
        friend class VisibilityCells;
        const VisibilityCells* cells_ = nullptr;
        Mat4 viewProj_{1};
        std::vector<Rect> seen_; // per cell, then the outside
    };

    bool empty() const { return cells_.empty(); }
    const std::vector<Cell>& cells() const { return cells_; }
    // Reads the section, replacing what was held; each bad entry adds a message.
    void read(const nlohmann::json& section, std::vector<std::string>& problems);
    // The rooms seen from the camera at eye with this view-projection.
    View see(const Mat4& viewProj, const Vec3& eye) const;

private:
    std::vector<Cell> cells_;
    std::vector<Portal> portals_;
    std::vector<std::vector<int>> portalsOf_; // per cell, then outside last
};

} // namespace morva
