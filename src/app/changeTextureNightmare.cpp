#include "app/changeTextureNightmare.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/SettingsStore.h"

namespace morva {

void changeTextureNightmare::start() {
    if (engine().settings().get("NightMareOnOff") != 1) return;
    component<MeshRenderer>().setMainTexture(nightmareTexture);
}

MORVA_REGISTER(changeTextureNightmare, MORVA_FIELD(nightmareTexture))

} // namespace morva
