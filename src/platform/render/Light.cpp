/*
 * Lists a light with the Renderer service while it is enabled, if that service exists, and
 * registers its fields for scene data.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace morva {

void Light::onEnable() {
    if (auto* r = engine().findService<Renderer>()) r->add(*this);
}
void Light::onDisable() {
    if (auto* r = engine().findService<Renderer>()) r->remove(*this);
}
void Light::onDestroy() { onDisable(); }

// The weights are the Rec. 709 luminance factors and add up to 1, so a white light's strength
// equals its intensity.
float Light::strength() const { return intensity * (0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b); }

// clang-format off
// clang-format off
MORVA_REGISTER(Light, MORVA_FIELD(lightType) MORVA_FIELD(color) MORVA_FIELD(intensity) MORVA_FIELD(range)
                          MORVA_FIELD(spotAngle) MORVA_FIELD(shadows))
// clang-format on
// clang-format on

} // namespace morva
