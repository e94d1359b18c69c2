#include "app/changeTextureNightmare.h"

#include "app/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/render/MeshRenderer.h"

namespace morva {

void changeTextureNightmare::start() {
    if (!StoredSettings(engine().settings()).nightmare()) return;
    component<MeshRenderer>().setMainTexture(nightmareTexture);
}

// clang-format off
// clang-format off
MORVA_REGISTER(changeTextureNightmare, MORVA_FIELD(nightmareTexture))
// clang-format on
// clang-format on

} // namespace morva
