#include "app/ClickOnOffMusic.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/store/SettingsStore.h"

namespace morva {

void ClickOnOffMusic::start() {
    m_Toggle = CompRef<Toggle>(&component<Toggle>());
    m_Toggle->onValueChanged.addListener(
        [this](bool on) {
            engine().settings().set("musikOnOff", on ? 0 : 1);
            auto& music = musicHolder->requireComponent<AudioSource>();
            if (on) music.play();
            else music.stop();
        },
        this);
    const bool musicOn = engine().settings().get("musikOnOff") == 0;
    m_Toggle->setIsOnWithoutNotify(musicOn);
    // A stored "off" keeps the menu music silent from the first frame.
    if (!musicOn) musicHolder->requireComponent<AudioSource>().stop();
}

MORVA_REGISTER(ClickOnOffMusic, MORVA_FIELD(m_Toggle) MORVA_FIELD(musicHolder))

} // namespace morva
