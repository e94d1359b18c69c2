#include "app/saveSensitivityData.h"

#include "app/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void saveSensitivityData::awake() {
    engine().dontDestroyOnLoad(gameObject());
    sliderValue = static_cast<float>(StoredSettings(engine().settings()).sensitivity());
}

// clang-format off
// clang-format off
MORVA_REGISTER(saveSensitivityData, MORVA_FIELD(sliderValue))
// clang-format on
// clang-format on

} // namespace morva
