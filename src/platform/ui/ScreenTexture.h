#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/input/PixelRect.h"
#include "platform/ui/AlphaFade.h"

namespace morva {

// A screen-space picture placed by pixels (the touch controls' images and the
// older texture buttons, which test touches against it themselves). Its
// rectangle is `pixelInset` moved by the object's world x and y taken as
// fractions of the screen; `relativeSize` adds a fraction of the screen to
// its size. With a `referenceResolution` the inset is in reference pixels,
// scaled with the screen as a canvas is, so the picture keeps its shape.
// Higher world z is drawn over lower; all of them under the canvases unless
// `overCanvases` is set. An `interactive` texture is a button:
// it is drawn lighter under the mouse and darker while a finger holds it.
class ScreenTexture : public Component {
public:
    std::string texture; // asset name; empty = flat colour
    Color color{1, 1, 1, 1};
    PixelRect pixelInset{0, 0, 0, 0}; // x, y, width, height from the lower-left corner
    Vec2 relativeSize{0, 0};
    Vec2 referenceResolution{0, 0}; // 0: the inset is in screen pixels
    float minScale = 0;
    bool interactive = false;
    // Drawn over the canvases of sort order 0 and below (a button on a panel)
    // but under raised ones, instead of under every canvas.
    bool overCanvases = false;

    PixelRect screenRect() const;
    // Left and bottom edges inclusive, right and top exclusive.
    bool hitTest(Vec2 screenPoint) const { return screenRect().contains(screenPoint); }

    // Fades color.a to `alpha` over `duration` seconds (0: at once).
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool fading() const { return fade_.running(); }

    // A finger tapping the centre of the rectangle (keys and scripts pressing
    // a texture button): down next frame, up the frame after. False when the
    // texture is not on screen.
    bool tap();

    void update() override;
    void onEnable() override;
    void onDisable() override;

private:
    AlphaFade fade_;
};

} // namespace morva
