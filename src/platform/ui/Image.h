#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/AlphaFade.h"
#include "platform/ui/UiElement.h"

namespace morva {

// A picture (or a flat colour) filling its object's rectangle.
class Image : public UiElement {
public:
    std::string sprite; // texture asset name; empty = flat colour
    Color color{1, 1, 1, 1};
    float fillAmount = 1;      // 0..1, filled from the left (bars)
    bool raycastTarget = true; // takes touches (for the widget it belongs to)

    Kind uiKind() const override { return Kind::Image; }

    // Fades color.a to `alpha` over `duration` seconds (0: at once).
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool fading() const { return fade_.running(); }
    void update() override;

private:
    AlphaFade fade_;
};

} // namespace morva
