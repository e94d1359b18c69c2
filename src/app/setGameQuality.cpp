#include "app/setGameQuality.h"

#include "app/graphicsSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/render/Renderer.h"
#include "platform/store/SettingsStore.h"

namespace morva {

void setGameQuality::start() {
    const int level = qualityLevelForStored(engine().settings().get("graphSettings"));
    if (level < 0) return;
    if (auto* r = engine().findService<Renderer>()) r->setQualityLevel(level, true);
}

MORVA_REGISTER(setGameQuality)

} // namespace morva
