#include "app/dropDownOptions.h"

#include "app/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void dropDownOptions::start() {
    engine().setTimeScale(1);
    dropdownOptions->onValueChanged.addListener([this](int v) { diffOptions(v); }, this);
    const int position = positionForDifficultyCode(StoredSettings(engine().settings()).difficulty());
    if (position < 0) return; // an unknown stored code leaves the drop-down as it is
    // Setting the drop-down fires its handler even when it already shows that entry.
    if (dropdownOptions->value() == position) diffOptions(position);
    else dropdownOptions->setValue(position);
}

void dropDownOptions::diffOptions(int position) {
    const int code = difficultyCodeForPosition(position);
    if (code < 0) return;
    extremeModeOn = code == kDiffExtreme;
    hardModeOn = code == kDiffHard;
    normalModeOn = code == kDiffNormal;
    easyModeOn = code == kDiffEasy;
    practiseModeOn = code == kDiffPractice;
    StoredSettings prefs(engine().settings());
    prefs.setDifficulty(static_cast<DifficultyCode>(code));
    prefs.setExtremeFog(code == kDiffExtreme);
}

// clang-format off
// clang-format off
MORVA_REGISTER(dropDownOptions, MORVA_FIELD(extremeModeOn) MORVA_FIELD(hardModeOn) MORVA_FIELD(normalModeOn)
                                    MORVA_FIELD(easyModeOn) MORVA_FIELD(practiseModeOn) MORVA_FIELD(dropdownOptions)
                                        MORVA_OP(diffOptions))
// clang-format on
// clang-format on

} // namespace morva
