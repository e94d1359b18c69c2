/*
 * Reads the stored difficulty every frame, so a new choice in the drop-down shows up without any
 * call between the two. The same code decides which description is visible and whether the two
 * toggles are locked.
 */
#include "app/DiffEasyTextCheck.h"

#include "app/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void DiffEasyTextCheck::lockToggles(bool extreme) {
    for (Toggle* t : {&*darkerToggle, &*extraLockToggle}) {
        // Set without notifying, so the toggles' listeners do not run and the forced state is not
        // stored as the player's own choice.
        if (extreme) t->setIsOnWithoutNotify(true);
        t->interactable = !extreme;
    }
}

void DiffEasyTextCheck::start() { lockToggles(StoredSettings(engine().settings()).extremeFog()); }

void DiffEasyTextCheck::update() {
    const int code = StoredSettings(engine().settings()).difficulty();
    // A code outside the five levels, such as 7, hides all the descriptions and leaves the toggles
    // unlocked.
    diffEasyText->setActive(code == kDiffEasy);
    diffHardText->setActive(code == kDiffHard);
    diffNormalText->setActive(code == kDiffNormal);
    diffExtremeText->setActive(code == kDiffExtreme);
    diffPractiseText->setActive(code == kDiffPractice);
    lockToggles(code == kDiffExtreme);
}

// clang-format off
// clang-format off
MORVA_REGISTER(DiffEasyTextCheck, MORVA_FIELD(diffEasyText) MORVA_FIELD(diffHardText) MORVA_FIELD(diffNormalText)
                                      MORVA_FIELD(diffExtremeText) MORVA_FIELD(diffPractiseText) MORVA_FIELD(darkerToggle)
                                          MORVA_FIELD(extraLockToggle))
// clang-format on
// clang-format on

} // namespace morva
