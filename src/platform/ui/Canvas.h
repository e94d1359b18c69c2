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
    float scaleFactor = 1;  // ConstantPixelSize: screen pixels per reference pixel
    int sortOrder = 0;      // higher canvases are drawn over lower ones

    Kind uiKind() const override { return Kind::Canvas; }
    float scale() const;  // for the engine's current screen size
    static float scaleFor(const Canvas& c, int screenWidth, int screenHeight);

    void onEnable() override;
    void onDisable() override;
};

} // namespace morva
