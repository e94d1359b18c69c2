/*
 * Reads the stored quality at start, turns it into an engine level and hands it to the renderer; a
 * stored value outside 0 to 2 leaves the renderer's level alone.
 */
#include "app/setGameQuality.h"

#include "app/StoredSettings.h"
#include "app/graphicsSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/render/Renderer.h"

namespace morva {

void setGameQuality::start() {
    const int level = qualityLevelForStored(StoredSettings(engine().settings()).graphics());
    if (level < 0) return;
    if (auto* r = engine().findService<Renderer>()) r->setQualityLevel(level, true);
}

// clang-format off
// clang-format off
MORVA_REGISTER(setGameQuality)
// clang-format on
// clang-format on

} // namespace morva
