#pragma once
#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/ui/UiElement.h"

namespace morva {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
template <> struct EnumNames<CanvasScaleMode> {
    static std::vector<std::string> names() { return {"ConstantPixelSize", "ScaleWithScreenSize"}; }
};

// Root of a user-interface tree drawn over the screen. Its children are laid
// out inside the whole screen; sizes and offsets are in reference pixels,
// turned into screen pixels by scale().
class Canvas : public UiElement {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    // ScaleWithScreenSize: 0 follows the width, 1 the height, between blends them.
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1; // ConstantPixelSize: screen pixels per reference pixel
    int sortOrder = 0;     // higher canvases are drawn over lower ones
    // ScaleWithScreenSize never goes below this (0: no floor), so text stays
    // readable on small screens; layouts must then fit the larger reference area.
    float minScale = 0;

    Kind uiKind() const override { return Kind::Canvas; }
    float scale() const; // for the engine's current screen size
    static float scaleFor(const Canvas& c, int screenWidth, int screenHeight);

    void onEnable() override;
    void onDisable() override;
};

// Screen pixels per reference pixel for a layout made at `reference`,
// blending width (match 0) and height (match 1), never below `minScale`.
float scaleWithScreen(Vec2 reference, float matchWidthOrHeight, float minScale, int screenWidth, int screenHeight);

} // namespace morva
