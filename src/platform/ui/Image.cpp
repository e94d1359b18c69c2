/*
 * Fades an image's alpha: crossFadeAlpha starts a fade from the present alpha, and update moves
 * color.a along it.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void Image::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    if (duration <= 0) {
        // Ends a fade already running, so that update does not overwrite the alpha set here.
        fade_.stop();
        color.a = std::clamp(alpha, 0.0f, 1.0f);
        return;
    }
    fade_.start(color.a, alpha, duration, ignoreTimeScale, engine().time());
}

void Image::update() { fade_.step(color.a, engine().time()); }

} // namespace morva

namespace morva {
// clang-format off
// clang-format off
MORVA_REGISTER(Image, MORVA_FIELD(sprite) MORVA_FIELD(color) MORVA_FIELD(fillAmount) MORVA_FIELD(raycastTarget))
// clang-format on
// clang-format on
} // namespace morva
