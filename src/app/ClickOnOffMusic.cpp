#include "app/ClickOnOffMusic.h"

#include "app/StoredSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void ClickOnOffMusic::start() {
    m_Toggle = CompRef<Toggle>(&component<Toggle>());
    m_Toggle->onValueChanged.addListener(
        [this](bool on) {
            StoredSettings(engine().settings()).setMusicOn(on);
            auto& music = musicHolder->requireComponent<AudioSource>();
            if (on) music.play();
            else music.stop();
        },
        this);
    const bool musicOn = StoredSettings(engine().settings()).musicOn();
    m_Toggle->setIsOnWithoutNotify(musicOn);
    // A stored "off" keeps the menu music silent from the first frame.
    if (!musicOn) musicHolder->requireComponent<AudioSource>().stop();
}

// clang-format off
// clang-format off
MORVA_REGISTER(ClickOnOffMusic, MORVA_FIELD(m_Toggle) MORVA_FIELD(musicHolder))
// clang-format on
// clang-format on

} // namespace morva
