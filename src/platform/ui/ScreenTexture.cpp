/*
 * Places a picture on the screen from its inset, object position and relative size, and fades its
 * alpha. It draws nothing itself: while enabled it is listed with UiService, which reads
 * screenRect for drawing and for taps. A fade started by crossFadeAlpha is moved on by update.
 */
#include "platform/ui/ScreenTexture.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiService.h"

namespace morva {

PixelRect ScreenTexture::screenRect() const {
    const Vec2 screen{float(engine().screenWidth()), float(engine().screenHeight())};
    const Vec3 p = transform().position();
    // Only the x of referenceResolution turns scaling on; the 0.5 gives width and height equal
    // weight.
    const float s = referenceResolution.x > 0 ? scaleWithScreen(referenceResolution, 0.5f, minScale,
                                                                engine().screenWidth(), engine().screenHeight())
                                              : 1.0f;
    // Only the inset is scaled; position and relativeSize are already fractions of the screen. At
    // scale 1.5 on a screen 1280 wide, an inset width of 100 and a relative width of 0.1 give 150
    // + 128 = 278 pixels.
    return {pixelInset.x * s + p.x * screen.x, pixelInset.y * s + p.y * screen.y,
            pixelInset.width * s + relativeSize.x * screen.x, pixelInset.height * s + relativeSize.y * screen.y};
}

void ScreenTexture::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    if (duration <= 0) {
        // A fade left running would change the alpha again at the next update.
        fade_.stop();
        color.a = std::clamp(alpha, 0.0f, 1.0f);
        return;
    }
    fade_.start(color.a, alpha, duration, ignoreTimeScale, engine().time());
}

bool ScreenTexture::tap() {
    auto* ui = engine().findService<UiService>();
    return ui && ui->tapTexture(*this);
}

void ScreenTexture::update() { fade_.step(color.a, engine().time()); }

void ScreenTexture::onEnable() {
    if (auto* ui = engine().findService<UiService>()) ui->addScreenTexture(*this);
}

void ScreenTexture::onDisable() {
    if (auto* ui = engine().findService<UiService>()) ui->removeScreenTexture(*this);
}

} // namespace morva

namespace morva {
// clang-format off
// clang-format off
MORVA_REGISTER(ScreenTexture, MORVA_FIELD(texture) MORVA_FIELD(color) MORVA_FIELD(pixelInset) MORVA_FIELD(relativeSize)
                                  MORVA_FIELD(referenceResolution) MORVA_FIELD(minScale) MORVA_FIELD(interactive)
                                  MORVA_FIELD(overCanvases)
                                  MORVA_OP(tap))
// clang-format on
// clang-format on
} // namespace morva
