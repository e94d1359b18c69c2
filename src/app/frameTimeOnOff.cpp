#include "app/frameTimeOnOff.h"

#include "app/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void applyFrameTimeSetting(Engine& engine) {
    // The renderer's readout switch is wired here once it exists.
    (void)engine;
}

void frameTimeOnOff::start() {
    m_Toggle = CompRef<Toggle>(&component<Toggle>());
    m_Toggle->onValueChanged.addListener(
        [this](bool on) {
            StoredSettings(engine().settings()).setShowFrameTime(on);
            applyFrameTimeSetting(engine());
        },
        this);
    m_Toggle->setIsOnWithoutNotify(StoredSettings(engine().settings()).showFrameTime());
}

MORVA_REGISTER(frameTimeOnOff, MORVA_FIELD(m_Toggle))

} // namespace morva
