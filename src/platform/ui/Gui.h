#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/input/PixelRect.h"
#include "platform/ui/UiDrawList.h"

namespace morva {

class Input;

struct GuiStyle {
    std::string texture; // empty = flat colour
    Color color{1, 1, 1, 1};
};

struct GuiSliderStyle {
    GuiStyle track{"", {0.25f, 0.25f, 0.25f, 0.85f}};
    GuiStyle thumb{"", {0.9f, 0.9f, 0.9f, 1}};
    float thumbWidth = 0; // pixels; 0 = as wide as the slider is high
};

// Controls drawn and handled in one call, every frame, from a behaviour's
// update. Rectangles in screen pixels from the lower-left corner. Drawn over
// every other layer of the user interface. Get it from UiService::gui().
//   value = gui.horizontalSlider({x, y, w, h}, value, 10, 600, style);
class Gui {
public:
    // Returns the value after this frame's dragging; a finger (or the mouse)
    // that comes down on the slider drags its thumb until it is lifted.
    float horizontalSlider(const PixelRect& rect, float value, float min, float max, const GuiSliderStyle& style = {});
    void label(const PixelRect& rect, const std::string& text, float fontSize = 20, Color color = {1, 1, 1, 1},
               UiDrawItem::Align align = UiDrawItem::Align::Left);
    void box(const PixelRect& rect, const GuiStyle& style);

    const std::vector<UiDrawItem>& items() const { return items_; }

private:
    friend class UiService;
    void beginFrame(const Input* input);
    const Input* input_ = nullptr;
    std::vector<UiDrawItem> items_;
    int nextControl_ = 0;
    struct Drag {
        int control;
        int finger;
        bool seen;
    };
    std::optional<Drag> drag_;
};

} // namespace morva
