#include "app/brightnessSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiService.h"

namespace morva {

namespace {
// Drawn shades of the calibration picture: black, and the sign just above
// it, the darkest detail the house's corners hold.
constexpr float kBlack = 0.0f, kSign = 0.035f;

void applyBrightnessSetting(Engine& engine) {
    if (auto* r = engine.findService<Renderer>()) r->setBrightness(StoredSettings(engine.settings()).brightness());
}
} // namespace

// The renderer bends only the 3D view, so the picture, which is interface,
// is given the same curve here.
float brightnessCurve(int v, float drawn) {
    return std::pow(std::clamp(drawn, 0.0f, 1.0f), Renderer::displayGammaFor(v));
}

void brightnessSettings::start() {
    value = StoredSettings(engine().settings()).brightness();
    setBrightness(value);
}

void brightnessSettings::setBrightness(int v) {
    StoredSettings prefs(engine().settings());
    if (prefs.brightness() != std::clamp(v, 0, 100)) prefs.setBrightness(v);
    value = prefs.brightness();
    applyBrightnessSetting(engine());
    // The picture shows what the house's darkest corners will look like.
    if (auto* s = sign.get() ? sign->getComponent<Image>() : nullptr) {
        const float c = brightnessCurve(value, kSign);
        s->color = {c, c, c, 1};
    }
    if (auto* b = background.get() ? background->getComponent<Image>() : nullptr) {
        const float c = brightnessCurve(value, kBlack);
        b->color = {c, c, c, 1};
    }
    if (auto* t = valueText.get() ? valueText->getComponent<Text>() : nullptr) t->text = std::to_string(value);
}

void brightnessSettings::update() {
    // The arrow keys step it as well, for players at a keyboard.
    if (const auto* in = engine().findService<Input>()) {
        const int step = (in->getKeyDown("right") ? 5 : 0) - (in->getKeyDown("left") ? 5 : 0);
        if (step != 0) setBrightness(value + step);
    }
    auto* ui = engine().findService<UiService>();
    const auto rect = slider.get() ? uiScreenRect(*slider) : std::nullopt;
    if (!ui || !rect) return;
    GuiSliderStyle style;
    style.track.color = {0.22f, 0.17f, 0.15f, 1};
    style.thumb.color = {0.85f, 0.78f, 0.7f, 1};
    const float v = ui->gui().horizontalSlider(*rect, float(value), 0, 100, style);
    if (const int rounded = static_cast<int>(std::lround(v)); rounded != value) setBrightness(rounded);
}

// clang-format off
// clang-format off
MORVA_REGISTER(brightnessSettings, MORVA_FIELD(slider) MORVA_FIELD(sign) MORVA_FIELD(background)
                                       MORVA_FIELD(valueText) MORVA_FIELD(value) MORVA_OP(setBrightness))
// clang-format on
// clang-format on

} // namespace morva
