#pragma once
#include "platform/core/Behaviour.h"
#include "platform/ui/Dropdown.h"

namespace morva {

// The menu's quality drop-down (entries low, medium, high) and its warnings.
class graphicsSettings : public Behaviour {
public:
    CompRef<Dropdown> dropdownOptions;
    ObjectRef varningTextHigh, varningTextMedium;
    void start() override;
    void SetQuality(int index);
};

// Stored graphSettings (0 medium, 1 low, 2 high) ↔ engine quality level
// (0 low, 1 medium, 2 high); -1 for values outside the table.
int qualityLevelForStored(int stored);
int storedForQualityLevel(int level);

} // namespace morva
