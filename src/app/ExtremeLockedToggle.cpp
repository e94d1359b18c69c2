#include "app/ExtremeLockedToggle.h"

#include "app/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

void ExtremeLockedToggle::start() {
    m_Toggle = CompRef<Toggle>(&component<Toggle>());
    m_Toggle->onValueChanged.addListener([this](bool on) { changed(on); }, this);
    mirror();
}

void ExtremeLockedToggle::update() { mirror(); }

// The toggle forces itself on Extreme as well: the options may be opened
// before the difficulty screen has ever been shown to force it.
void ExtremeLockedToggle::mirror() {
    const StoredSettings prefs(engine().settings());
    const bool forced = prefs.extremeFog();
    m_Toggle->setIsOnWithoutNotify(forced || prefs.flag(key_));
    m_Toggle->interactable = !forced;
}

void ExtremeLockedToggle::changed(bool on) {
    StoredSettings prefs(engine().settings());
    if (!on) prefs.setFlag(key_, false);
    else if (!prefs.extremeFog()) prefs.setFlag(key_, true);
}

// clang-format off
// clang-format off
MORVA_REGISTER_ABSTRACT(ExtremeLockedToggle, MORVA_FIELD(m_Toggle))
// clang-format on
// clang-format on

} // namespace morva
