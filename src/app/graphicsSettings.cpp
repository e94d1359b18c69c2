/*
 * Links the quality drop-down to the stored setting. At start the stored value picks the entry and
 * its warning; a later choice goes to the renderer, the store and the warning texts.
 */
#include "app/graphicsSettings.h"

#include "app/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/render/Renderer.h"

namespace morva {

// The table is its own inverse, so it serves both directions: entry 0 is stored as 1, and a stored
// 1 selects entry 0 again.
int qualityLevelForStored(int stored) {
    switch (stored) {
        case 0: return 1;
        case 1: return 0;
        case 2: return 2;
        default: return -1;
    }
}

// The mapping swaps 0 and 1 both ways.
int storedForQualityLevel(int level) { return qualityLevelForStored(level); }

void graphicsSettings::start() {
    dropdownOptions->onValueChanged.addListener([this](int i) { SetQuality(i); }, this);
    const int level = qualityLevelForStored(StoredSettings(engine().settings()).graphics());
    if (level < 0) return;
    dropdownOptions->setValueWithoutNotify(level);
    varningTextMedium->setActive(level == 1);
    varningTextHigh->setActive(level == 2);
}

void graphicsSettings::SetQuality(int index) {
    const int stored = storedForQualityLevel(index);
    // An index outside 0 to 2 changes nothing, neither the renderer nor the store nor the
    // warnings.
    if (stored < 0) return;
    if (auto* r = engine().findService<Renderer>()) r->setQualityLevel(index, false);
    StoredSettings(engine().settings()).setGraphics(stored);
    varningTextMedium->setActive(index == 1);
    varningTextHigh->setActive(index == 2);
}

// clang-format off
// clang-format off
MORVA_REGISTER(graphicsSettings, MORVA_FIELD(dropdownOptions) MORVA_FIELD(varningTextHigh)
                                     MORVA_FIELD(varningTextMedium) MORVA_OP(SetQuality))
// clang-format on
// clang-format on

} // namespace morva
