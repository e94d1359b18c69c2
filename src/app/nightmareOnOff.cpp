#include "app/nightmareOnOff.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/store/SettingsStore.h"

namespace morva {

void nightmareOnOff::start() {
    m_Toggle = CompRef<Toggle>(&component<Toggle>());
    m_Toggle->onValueChanged.addListener(
        [this](bool on) {
            engine().settings().set("NightMareOnOff", on ? 1 : 0);
            extraScaryText->setActive(on);
        },
        this);
    mirror();
}

void nightmareOnOff::update() { mirror(); }

void nightmareOnOff::mirror() {
    const bool on = engine().settings().get("NightMareOnOff") != 0;
    m_Toggle->setIsOnWithoutNotify(on);
    extraScaryText->setActive(on);
}

MORVA_REGISTER(nightmareOnOff, MORVA_FIELD(m_Toggle) MORVA_FIELD(extraScaryText))

} // namespace morva
