/*
 * Works out how many screen pixels one canvas unit takes, and enters the canvas in the engine's
 * UiService while it is enabled. The scale is computed afresh from the current screen size on each
 * call, so a resize needs no notification.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/UiService.h"

namespace morva {

float scaleWithScreen(Vec2 reference, float matchWidthOrHeight, float minScale, int screenWidth, int screenHeight) {
    // Keeps zero and negative sizes away from the logarithms; minScale is not applied to this 1.
    if (reference.x <= 0 || reference.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
    // Blend in log space, so a screen twice as wide and half as high balances at 0.5.
    const float lw = std::log2(float(screenWidth) / reference.x);
    const float lh = std::log2(float(screenHeight) / reference.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a 1280x720 reference on a 2560x720 screen, lw is 1 and lh is 0: match 0 gives 2, match
    // 1 gives 1, and 0.5 gives about 1.41.
    return std::max(std::exp2(lw + (lh - lw) * m), minScale);
}

float Canvas::scaleFor(const Canvas& c, int screenWidth, int screenHeight) {
    if (c.scaleMode == CanvasScaleMode::ConstantPixelSize) return c.scaleFactor > 0 ? c.scaleFactor : 1;
    return scaleWithScreen(c.referenceResolution, c.matchWidthOrHeight, c.minScale, screenWidth, screenHeight);
}

float Canvas::scale() const { return scaleFor(*this, engine().screenWidth(), engine().screenHeight()); }

void Canvas::onEnable() {
    if (auto* ui = engine().findService<UiService>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (auto* ui = engine().findService<UiService>()) ui->removeCanvas(*this);
}

} // namespace morva

namespace morva {
// clang-format off
// clang-format off
MORVA_REGISTER(Canvas, MORVA_FIELD(scaleMode) MORVA_FIELD(referenceResolution) MORVA_FIELD(matchWidthOrHeight)
                           MORVA_FIELD(scaleFactor) MORVA_FIELD(sortOrder) MORVA_FIELD(minScale))
// clang-format on
// clang-format on
} // namespace morva
