#include "app/ExtremeLockedToggle.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/store/SettingsStore.h"

namespace morva {

void ExtremeLockedToggle::start() {
    m_Toggle = CompRef<Toggle>(&component<Toggle>());
    m_Toggle->onValueChanged.addListener([this](bool on) { changed(on); }, this);
    mirror();
}

void ExtremeLockedToggle::update() { mirror(); }

void ExtremeLockedToggle::mirror() {
    SettingsStore& prefs = engine().settings();
    if (prefs.get(key_) == 1) m_Toggle->setIsOnWithoutNotify(true);
    else if (prefs.get("fogOnExtreme") == 0) m_Toggle->setIsOnWithoutNotify(false);
}

void ExtremeLockedToggle::changed(bool on) {
    SettingsStore& prefs = engine().settings();
    if (!on) prefs.set(key_, 0);
    else if (prefs.get("fogOnExtreme") != 1) prefs.set(key_, 1);
}

MORVA_REGISTER_ABSTRACT(ExtremeLockedToggle, MORVA_FIELD(m_Toggle))

} // namespace morva
