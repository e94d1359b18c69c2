/*
 * Keeps a toggle and its warning text in step with the stored nightmare setting. A click writes to
 * the store, and mirror copies the store back to the screen.
 */
#include "app/nightmareOnOff.h"

#include "app/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void nightmareOnOff::start() {
    m_Toggle = CompRef<Toggle>(&component<Toggle>());
    m_Toggle->onValueChanged.addListener(
        [this](bool on) {
            StoredSettings(engine().settings()).setNightmare(on);
            extraScaryText->setActive(on);
        },
        this);
    mirror();
}

// Polled per frame, so a change stored elsewhere shows up here too.
void nightmareOnOff::update() { mirror(); }

void nightmareOnOff::mirror() {
    const bool on = StoredSettings(engine().settings()).nightmare();
    // Must not notify: the listener would write the setting back to the store.
    m_Toggle->setIsOnWithoutNotify(on);
    extraScaryText->setActive(on);
}

// clang-format off
// clang-format off
MORVA_REGISTER(nightmareOnOff, MORVA_FIELD(m_Toggle) MORVA_FIELD(extraScaryText))
// clang-format on
// clang-format on

} // namespace morva
