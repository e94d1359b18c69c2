#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/UiService.h"

namespace morva {

float Canvas::scaleFor(const Canvas& c, int screenWidth, int screenHeight) {
    if (c.scaleMode == CanvasScaleMode::ConstantPixelSize) return c.scaleFactor > 0 ? c.scaleFactor : 1;
    if (c.referenceResolution.x <= 0 || c.referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return 1;
    // Blend in log space, so a screen twice as wide and half as high balances at 0.5.
    const float lw = std::log2(float(screenWidth) / c.referenceResolution.x);
    const float lh = std::log2(float(screenHeight) / c.referenceResolution.y);
    const float m = std::clamp(c.matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(lw + (lh - lw) * m);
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
MORVA_REGISTER(Canvas, MORVA_FIELD(scaleMode) MORVA_FIELD(referenceResolution) MORVA_FIELD(matchWidthOrHeight)
                           MORVA_FIELD(scaleFactor) MORVA_FIELD(sortOrder))
} // namespace morva
