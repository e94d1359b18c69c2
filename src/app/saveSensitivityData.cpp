#include "app/saveSensitivityData.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/store/SettingsStore.h"

namespace morva {

int storedSensitivity(Engine& engine) {
    const int v = engine.settings().get("slideData");
    return v == 0 ? 150 : v;
}

void saveSensitivityData::awake() {
    engine().dontDestroyOnLoad(gameObject());
    sliderValue = static_cast<float>(storedSensitivity(engine()));
}

MORVA_REGISTER(saveSensitivityData, MORVA_FIELD(sliderValue))

} // namespace morva
