#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace morva {

// What the user-interface layer wants drawn this frame, in back-to-front
// order, in screen pixels with the origin at the lower-left corner. The
// renderer draws it over the 3D view; headless runs can inspect it.
struct UiDrawItem {
    enum class Kind { Quad, Text } kind = Kind::Quad;
    Vec2 min{0, 0}, max{0, 0}; // rectangle in pixels
    Color color{1, 1, 1, 1};
    std::string texture; // asset name ("textures/ui_button.png"); empty = flat colour
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    float fill = 1; // horizontal fill amount 0..1 (bars)
    // Text only: drawn inside [min, max].
    std::string text;
    float fontSize = 24; // pixels
    enum class Align { Left, Center, Right } align = Align::Center;
    bool wrap = true;
    bool bold = false;
};

struct UiDrawList {
    std::vector<UiDrawItem> items;
    void clear() { items.clear(); }
};

} // namespace morva
